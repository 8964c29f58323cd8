#include "match/MatchRecords.h"

#include <cstring>

int MatchPlayerStats::Counter(int i) const {
  if (i == 0) return played;
  if (i == 1) return doublesPlayed;
  auto pick = [](const WltCount& c, int k) { return k == 0 ? c.won : k == 1 ? c.lost : c.tied; };
  if (i >= 2 && i <= 4) return pick(singles, i - 2);
  if (i >= 5 && i <= 34) return pick(singlesByFlight[(i - 5) / 3], (i - 5) % 3);
  if (i >= 35 && i <= 37) return pick(doubles, i - 35);
  if (i >= 38 && i <= 55) return pick(doublesByFlight[(i - 38) / 3], (i - 38) % 3);
  return 0;
}

bool MatchPlayerStats::IsNonZero() const {
  for (int i = 0; i < kCounters; ++i)
    if (Counter(i) != 0) return true;
  return false;
}

void SetField(char* field, std::size_t size, std::string_view src) {
  if (size == 0) return;
  std::size_t n = src.size();
  if (n > size - 1) n = size - 1;
  while (n > 0 && src[n - 1] == ' ') --n;
  // Stop at an embedded terminator so the stored text is what a reader sees.
  const void* nul = std::memchr(src.data(), '\0', n);
  if (nul != nullptr) n = static_cast<std::size_t>(static_cast<const char*>(nul) - src.data());
  while (n > 0 && src[n - 1] == ' ') --n;
  std::memcpy(field, src.data(), n);
  std::memset(field + n, 0, size - n);
}

std::string_view FieldText(const char* field, std::size_t size) {
  std::size_t n = 0;
  while (n < size && field[n] != '\0') ++n;
  while (n > 0 && field[n - 1] == ' ') --n;
  return std::string_view(field, n);
}

namespace {

template <std::size_t N>
bool AnyText(const char (&f)[N]) {
  return !FieldText(f).empty();
}

}  // namespace

template <int Players>
bool LineHasData(const LineRecord<Players>& line) {
  for (int p = 0; p < Players; ++p)
    if (AnyText(line.name[p]) || AnyText(line.uni[p])) return true;
  for (int s = 0; s < 2; ++s) {
    if (AnyText(line.teamId[s]) || AnyText(line.info[s])) return true;
    if (line.natRank[s] != 0 || line.regRank[s] != 0) return true;
    for (int k = 0; k < kSetsPerLine; ++k)
      if (line.sets[s][k] != 0 || line.ties[s][k] != 0) return true;
  }
  return line.order != 0 || AnyText(line.asflight) || AnyText(line.touropp);
}

template bool LineHasData(const SinglesLineRecord& line);
template bool LineHasData(const DoublesLineRecord& line);
