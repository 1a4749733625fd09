// The first start on a new system drive: when the Windows directory has no WIN.INI yet, one is
// written whose [Extensions] section associates every document type the host knows with the
// host's opener, so that a new user's documents are listed, get their icon rule and open, on a
// double click, in the application the user already uses. An existing WIN.INI is never
// touched, and one the user empties or edits stays as it is.
//
// The types come from the host's MIME tables: /etc/mime.types ("type ext ext...") and the
// shared MIME database's globs2 ("weight:type:*.ext"). Each extension is cut to its DOS form
// (at most three letters or digits, in lower case); programs' extensions (EXE, COM, BAT, PIF)
// are left out, as they start themselves. Each line reads "ext=xdg-open ^.ext".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::runtime {

// The DOS extensions of the tables' texts, first come first kept, in the order met.
std::vector<std::string> DosExtensionsOfMimeTables(std::string_view mimeTypes,
                                                   std::string_view globs2);

// The text of the first WIN.INI for those extensions.
std::string FirstWinIniText(const std::vector<std::string>& extensions);

// Writes WIN.INI into the Windows directory when it is not there, from the host's tables;
// true when it wrote one. A write that fails leaves no file behind and says why on stderr.
bool WriteFirstWinIni();

}  // namespace platform::runtime
