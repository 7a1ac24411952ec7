#pragma once
// The notes a reader makes on one file are kept up to kNotesOfAKind of each
// kind; the rest of a kind are only counted, and one line after the last kept
// note of the kind says how many more there were. So a file of a million
// empty tracks costs a note list of a few lines, not a million. Qt-free.

#include "platform/classic_text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

constexpr int kNotesOfAKind = 20;

// A count as the notes write it, its thousands grouped: "11,980".
std::string GroupedCount(long long count);

// The line that follows the last note of a kind kept: "And 11,980 more like the one above."
std::string MoreLikeTheOneAbove(long long count);

// Figures as the notes write them, however large, never in exponent form.
// A length of time in milliseconds as seconds, grouped, to the millisecond
// where it has a fraction: "1 s", "0.25 s", "1,118,670 s".
std::string SecondsText(long long ms);

class NoteCap {
 public:
  // Whether a note of kind, which would stand at place in its list, is kept;
  // one past the first kNotesOfAKind of its kind is counted instead.
  bool keep(std::string_view kind, std::size_t place);

  struct LeftOut {
    std::size_t after;  // the place of the last note of its kind kept
    long long count;
  };
  // The kinds that had notes left out, in the order of their last kept notes.
  std::vector<LeftOut> leftOut() const;

  // notes, the kept ones in their order, with each kind's line on the notes
  // left out after its last kept note; text turns MoreLikeTheOneAbove's text
  // into the list's kind of string.
  template <class List, class Text>
  List told(const List& notes, Text text) const {
    List out;
    std::size_t place = 0;
    for (const LeftOut& left : leftOut()) {
      for (; place <= left.after && place < static_cast<std::size_t>(notes.size()); ++place)
        out.push_back(notes[place]);
      out.push_back(text(MoreLikeTheOneAbove(left.count)));
    }
    for (; place < static_cast<std::size_t>(notes.size()); ++place) out.push_back(notes[place]);
    return out;
  }

 private:
  struct Kind {
    std::string name;
    int kept = 0;
    std::size_t last = 0;
    long long leftOut = 0;
  };
  // A reader has a few kinds of note, so a list searched through is enough.
  std::vector<Kind> kinds_;
};

}  // namespace stw
