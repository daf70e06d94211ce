// languages.h -- the languages the game speaks: their codes, which name their catalogue
// folders, and their names as each language writes it. Plain data, shared by the game and
// by the generator that copies the catalogues.
#pragma once

enum { LANGUAGES = 8 };

// Language 1 is English, whose catalogues lie in data/texts itself; every other language's
// lie in data/texts/<code>/.
inline constexpr const char* LANGUAGE_CODE[LANGUAGES + 1] = {
    "", "en", "de", "fr", "es", "it", "pt_BR", "nl", "sv"};
inline constexpr const char32_t* LANGUAGE_NAME[LANGUAGES + 1] = {
    U"", U"English", U"Deutsch", U"Français", U"Español", U"Italiano", U"Português",
    U"Nederlands", U"Svenska"};
