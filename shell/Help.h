#pragma once

#include <cstddef>
#include <string>

// The page ShowHelp opens when it is given none.
inline constexpr const char* kDefaultHelpPage = "help.html";
// The longest help path handed to the host's opener, in characters. A longer one is refused
// whole rather than cut, which would open some other file.
inline constexpr size_t kMaxHelpPathLength = 511;

// Where the help lives: the host's content folder ("Directory Info") when the host's
// interface is version 3 or later and it names one, else "/NewTek".
std::string HelpFolder();
// The folder, a '/' unless it ends in one (an empty folder gets one too),
// "OnlineDocs/Zandrl2/" and the page (null: kDefaultHelpPage).
std::string HelpPagePath(const std::string& folder, const char* page);
// Opens a page of the help (null: the default page) with the user's preferred program,
// through the host's opener, and returns at once. A path that is too long or that the host
// cannot open is reported through the host's error message; without that service the
// failure is silent.
void ShowHelp(const char* page = nullptr);
