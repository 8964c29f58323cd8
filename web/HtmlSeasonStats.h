// The season statistics tables of a web page: singles, doubles pairs and
// individual doubles, each with a totals and a percentage row. Which columns
// and rows the tables hold comes from stats/SeasonTableRules; these writers
// only lay them out as HTML, with every name escaped.
#pragma once

#include <cstdio>

#include "stats/SeasonRecords.h"

// True while the current statistics call writes a career season file's page.
bool IsCareerSeasonMode();

// Row writers of the current call (the options taken at its start). A
// header writer with write false writes nothing.
void WriteSinglesStatsHeader(std::FILE* file, bool write);
void WriteSinglesStatsRow(std::FILE* file, const SeasonPlayerRecord& r, bool isPlayer);
void WriteSinglesPctRow(std::FILE* file, const SeasonPlayerRecord& r);
void WriteDoublesStatsHeader(std::FILE* file, bool write);
void WriteDoublesStatsRow(std::FILE* file, const SeasonPlayerRecord& r);
void WriteDoublesPctRow(std::FILE* file, const SeasonPlayerRecord& r);
void WritePairStatsHeader(std::FILE* file, bool write);
void WritePairStatsRow(std::FILE* file, const DoublesPairRecord& r);
