/*
 * Holds the shared season objects and conference team list, and ties each season's two lists to
 * its lifetime.
 */
#include "common/StartOrder.h"
#include "stats/Season.h"

MoxtnSeason::MoxtnSeason() {
    GalListInit(&players);
    GalListInit(&pairs);
    // Comes last so the reset receives a season whose lists are already initialised.
    ResetSeason(*this);
}

MoxtnSeason::~MoxtnSeason() {
    GalListFree(&players);
    GalListFree(&pairs);
}

MoxtnSeason gSeason MOX_START_ORDER(kStartSeasons);
MoxtnSeason gCareerSeasons MOX_START_ORDER(kStartSeasons);
MoxtnSeason gCareer MOX_START_ORDER(kStartSeasons);
MoxtnSeason gConfSeason MOX_START_ORDER(kStartSeasons);

GalList gConfTeams = [] {
    GalList list{};
    GalListInit(&list);
    return list;
}();

TdmodSeason& SeasonModule() {
    // Constructed on the first call, so callers during static initialisation also get a finished
    // object.
    static TdmodSeason module;
    return module;
}
