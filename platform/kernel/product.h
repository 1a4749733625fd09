// The product the platform runs, named in one place. The platform spells its host-side
// defaults from it: the directory of its files under the XDG homes, the single-instance files
// in the Windows directory, the environment variables it reads, the temporary directories of
// its tests. The build gives the name: the project's, in lower case.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The name in lower case, fit for a file name.
std::string_view ProductName();
// The environment variable of one setting: the name in upper case, '_' and the setting
// ("BACKEND" gives the variable the runtime reads for its backend).
std::string ProductVariable(std::string_view setting);
// The value of that variable; nullptr when it is not set.
const char* ProductSetting(std::string_view setting);

}  // namespace platform
