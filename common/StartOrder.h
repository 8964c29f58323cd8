// The global objects of the program live in several libraries, but must be
// built in one fixed order (and destroyed in the reverse one): the
// diagnostics log, the report-XML writer, the configuration, the season
// directory, the utilities, the match, then the seasons. C++ leaves the order
// between translation units open, so each global names its place here.
#pragma once

#define MOX_START_ORDER(place) __attribute__((init_priority(place)))

enum MoxStartPlace {
    kStartProgramIni = 1000,
    kStartDiagnostics = 1001,
    kStartRpxXml = 1002,
    kStartConfiguration = 1003,
    kStartDirectory = 1004,
    kStartUtilities = 1005,
    kStartGameModule = 1006,
    kStartGame = 1007,
    kStartSeasons = 1008,
};
