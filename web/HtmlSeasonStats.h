// The season statistics tables of a web page: singles, doubles pairs and
// individual doubles, each with a totals and a percentage row. Which columns
// and rows the tables hold comes from stats/SeasonTableRules; these writers
// only lay them out as HTML, with every name escaped.
#pragma once

#include <cstdio>

#include "stats/SeasonRecords.h"
#include "stats/SeasonTableRules.h"

struct MainWebSettings;

// One call of WriteSeasonStatsHtml: the table options and web settings taken
// at its start and its page mode. The call makes it and passes it to the row
// writers.
struct HtmlStatsCall {
    const MainWebSettings& web;
    StatsTableOptions options;
    int mode = 0;  // 0: tables in the caller's page; 1: a career season file's whole page
    CareerTotalsIndex& careerTotals;  // the career column's look-up of the call
};

// Row writers of a call. A header writer with write false writes nothing.
void WriteSinglesStatsHeader(const HtmlStatsCall& call, std::FILE* file, bool write);
void WriteSinglesStatsRow(const HtmlStatsCall& call, std::FILE* file, const SeasonPlayerRecord& r, bool isPlayer);
void WriteSinglesPctRow(const HtmlStatsCall& call, std::FILE* file, const SeasonPlayerRecord& r);
void WriteDoublesStatsHeader(const HtmlStatsCall& call, std::FILE* file, bool write);
void WriteDoublesStatsRow(const HtmlStatsCall& call, std::FILE* file, const SeasonPlayerRecord& r);
void WriteDoublesPctRow(const HtmlStatsCall& call, std::FILE* file, const SeasonPlayerRecord& r);
void WritePairStatsHeader(const HtmlStatsCall& call, std::FILE* file, bool write);
void WritePairStatsRow(const HtmlStatsCall& call, std::FILE* file, const DoublesPairRecord& r);
