// The product's constants given to the configuration at start: titles,
// version, the names and XML roots of the season directory's data files and
// the captions of the player fields. The program and the tests apply the same
// table.
#pragma once

class MoxConfiguration;

struct ProductConstants {
    const char* title;  // full product title; "source" of data files
    const char* version;
    const char* buildDate;
    const char* notice;  // the rights line of the about box
    const char* iconFileName;
    const char* shortName;  // application title
    const char* sportCode;
    const char* teamsExt;
    const char* rosterExt;
    const char* gamesExt;
    const char* gameExt;
    const char* teamsRoot;
    const char* gamesRoot;
    const char* rosterRoot;
    const char* playerFieldCaption[3];
};

inline constexpr ProductConstants kMoxtnProduct{
    "The Tallivar For Tennis",
    "Version 1.23.00",
    "May 26 2021",
    "All rights reserved.",
    "moxtn.ico",
    "MOX For Tennis",
    "TN",
    "xtt",
    "xtr",
    "xtd",
    "xtg",
    "tnteams",
    "tngameslist",
    "tnrost",
    {"Sgls", "Dbls", "Code"},
};

// Copies the constants into the configuration.
void ApplyProductConstants(MoxConfiguration& config, const ProductConstants& product = kMoxtnProduct);
