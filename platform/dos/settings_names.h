// The host names of directories' hidden settings files. A private profile file of a
// directory (KADU.INI) is kept on the host as a hidden file of the same name in lower case
// after a dot (".kadu.ini"), so that the folder looks as it did; such a file belongs to the
// profile calls, not to the directory's DOS listing, which never shows it (nor the temporary
// file of a write of it).
#pragma once

#include <string>
#include <string_view>

namespace platform::dos {

// ".kadu.ini" for "KADU.INI" (a canonical DOS name with the extension INI).
std::string HiddenSettingsName(std::string_view dosName);

// Whether a host name is one HiddenSettingsName makes, or the temporary file a settings write
// makes beside it (".kadu.ini.~1234.5").
bool IsHiddenSettingsName(std::string_view hostName);

}  // namespace platform::dos
