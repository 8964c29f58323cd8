// The layout of a match in each sport the program keeps: how many singles
// and doubles positions a side plays, which position stands apart from the
// side's overall record, and which kinds of line the match's pages, reports
// and entry windows show.
//
// Tennis plays six singles and three doubles positions; squash ten singles,
// the tenth an exhibition, and no doubles; beach volleyball six pairs, the
// sixth an extra line, and no singles. The sport is told by the squash and
// beach-volleyball options of a match or of the season folder. A tournament
// may carry both, and then shows neither kind of line.
#pragma once

struct MainOptions;

// The singles position of the squash exhibition and the doubles position of
// the beach-volleyball extra line. Their labels ("Exh", "Ext") go with the
// position whatever the sport.
inline constexpr int kExhibitionPosition = 10;
inline constexpr int kExtraPairPosition = 6;
constexpr bool IsExhibitionPosition(int singlesPosition) { return singlesPosition == kExhibitionPosition; }
constexpr bool IsExtraPairPosition(int doublesPosition) { return doublesPosition == kExtraPairPosition; }

class Sport {
public:
    constexpr Sport(bool squash, bool sandvb) : squash_(squash), sandvb_(sandvb) {}

    constexpr bool IsSquash() const { return squash_; }
    constexpr bool IsSandVb() const { return sandvb_; }
    constexpr bool IsTennis() const { return !squash_ && !sandvb_; }
    // "Squash", "Beach Volleyball" or "Tennis" (squash when both are set).
    constexpr const char* Name() const { return squash_ ? "Squash" : sandvb_ ? "Beach Volleyball" : "Tennis"; }

    // The positions a side plays, 1 to the number.
    constexpr int SinglesPositions() const { return squash_ ? kExhibitionPosition : 6; }
    constexpr int DoublesPositions() const { return sandvb_ ? kExtraPairPosition : 3; }

    // Which kinds of line the match shows.
    constexpr bool ShowsSingles() const { return !sandvb_; }
    constexpr bool ShowsDoubles() const { return !squash_; }

    // The squash exhibition and the beach-volleyball extra line: the lines
    // that count in no side's overall won-lost record.
    constexpr bool IsExhibition(int singlesPosition) const { return squash_ && IsExhibitionPosition(singlesPosition); }
    constexpr bool IsExtraLine(int doublesPosition) const { return sandvb_ && IsExtraPairPosition(doublesPosition); }

    constexpr bool operator==(const Sport&) const = default;

private:
    bool squash_;
    bool sandvb_;
};

inline constexpr Sport kTennis{false, false};
inline constexpr Sport kSquash{true, false};
inline constexpr Sport kBeachVolleyball{false, true};

// The sport of the season folder (its "Squash venue" and "Beach VB venue"
// options).
Sport SportOf(const MainOptions& options);
