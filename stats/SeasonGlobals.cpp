#include "stats/Season.h"

MoxtnSeason::MoxtnSeason()
{
    GalListInit(&players);
    GalListInit(&pairs);
}

MoxtnSeason::~MoxtnSeason()
{
    GalListFree(&players);
    GalListFree(&pairs);
}

MoxtnSeason gSeason;
MoxtnSeason gCareerSeasons;
MoxtnSeason gCareer;
MoxtnSeason gConfSeason;

GalList gConfTeams = [] {
    GalList list{};
    GalListInit(&list);
    return list;
}();
