#pragma once
// The language of the simulator's own texts (its windows and the message boxes it raises): the default
// texts built into the program, or English or Traditional Chinese from the resource library
// libuires_en.so or libuires_tw.so beside the program. Texts drawn inside the project are never
// translated.

#include <optional>
#include <string>
#include <string_view>

namespace sim {

enum class UiLanguage { Default, English, TraditionalChinese };

// "en", "tw" or "cn" (the default texts); nothing for any other word.
std::optional<UiLanguage> ParseUiLanguage(std::string_view word);

// The language a run uses: the command line's --lang when given, else HMISIM_LANG when set (a word
// that names no language is said in `warning` and passed over), else the locale: zh_TW and zh_HK give
// Traditional Chinese, the other Chinese locales the default texts, anything else (C and POSIX too)
// English. `locale` is the first of
// LC_ALL, LC_MESSAGES and LANG that is set (LocaleName).
UiLanguage ChooseUiLanguage(std::optional<UiLanguage> option, const char* environment, std::string_view locale,
                            std::string& warning);

// The locale the process runs in, as the C library reads it from the environment.
std::string LocaleName();

// The resource library of `language` ("libuires_tw.so"); empty for the default texts.
std::string UiLibraryName(UiLanguage language);

// Loads the resource library of `language` from `folder` and installs its translation into the
// running QCoreApplication, with Qt's own texts in that language from Qt's translations. False with `error` set (one line) when the library is missing or holds no
// translation: the program then goes on with the default texts. The library stays loaded for the run.
bool InstallUiTexts(UiLanguage language, const std::string& folder, std::string& error);

}  // namespace sim
