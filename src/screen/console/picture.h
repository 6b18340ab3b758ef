// Entry pictures: how an entry field shows its value and which keys it takes.
//
// A picture is optional "@" functions, a blank, then a template:
// "@K !!!!!!!!", "9999.99", "@Z", "@R (999) 999-9999".
//
// Template characters (one per position of the field):
//   9  a digit; in numeric fields also a sign      #  a digit, a sign or a blank
//   !  any character, turned upper case            X  any character
//   A  a letter                                    N  a letter or a digit
//   Y  Y or N (upper case)                         L  T, F, Y or N (upper case)
// Any other character is a literal: shown, skipped by the cursor, and stored in
// character values unless "@R" is given. In numeric fields "." places the
// decimal point and "," shows a comma once a digit stands to its left.
//
// Functions: "@!" all upper case, "@K" the first character typed clears the
// field, "@Z" a zero number shows blank, "@A" letters only, "@R" literals are
// shown but not stored, "@S<n>" the field is n columns wide and scrolls.
// Unknown functions are ignored.
//
// Without a template a field shows its value's full width: text its length,
// numbers their width and decimals, dates yy.mm.dd, logicals Y/N.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/value.h"
#include "platform/date.h"
#include "screen/console/key.h"

namespace tillora::con {

struct Picture {
  bool upper = false;        // @!
  bool clear_first = false;  // @K
  bool blank_zero = false;   // @Z
  bool letters = false;      // @A
  bool raw = false;          // @R
  int scroll = 0;            // @S<n>; 0: the field is as wide as its template
  std::string mask;          // the template; empty when there is none

  bool operator==(const Picture&) const = default;
};

Picture ParsePicture(std::string_view text);

// ASCII letters turned upper case; every other byte as it is.
uint8_t ToUpper(uint8_t ch);

// Dates in entry fields: "yy.mm.dd", "  .  .  " for the blank date.
std::string ShortDate(Date date);
// The year of two-digit year `yy` within the hundred years that end 49 years
// after `this_year` (in 2026: 1976 ... 2075).
int CenturyYear(int yy, int this_year);
// Reads "yy.mm.dd" (a blank may stand for a leading zero); all blanks is the
// blank date. nullopt when it is not a possible date.
std::optional<Date> ParseShortDate(std::string_view text, Date today);

// The text a field shows for `value` while it is not being edited (the whole
// template width; an "@S" field shows the first n columns of it).
std::string FormatField(const db::Value& value, const Picture& picture);

// The edit buffer of one entry field: the text typed so far over its template,
// the cursor and what the buffer means as a value.
//
// Invariant: text().size() is the template width; literal positions always
// hold their literal; 0 <= pos() <= text().size(), pos() == text().size()
// meaning the field is full (typed past its last position).
class FieldBuffer {
 public:
  enum class Edit {
    kDone,     // the key was applied
    kRefused,  // a character the template does not take here
    kFull,     // the field is full (the last position was typed, or past it)
    kIgnored,  // not an editing key: the form's to handle
  };

  // `today` places two-digit years.
  FieldBuffer(const db::Value& value, const Picture& picture, Date today);

  // Characters, Left, Right, Home, End, Ctrl-Left/Ctrl-Right (words),
  // Backspace, Del, Ctrl-Y (clear to the end), Ctrl-T (delete the word right).
  // `insert` shifts the rest of the field right (dates and logicals always
  // overwrite; a full field refuses an insert rather than lose a character).
  Edit Apply(const Key& key, bool insert);

  const std::string& text() const { return text_; }
  int pos() const { return pos_; }
  // A key changed the buffer.
  bool changed() const { return changed_; }
  // The value the buffer holds: the original value while nothing was changed;
  // numbers rounded to the template's decimals; nullopt for an impossible date.
  std::optional<db::Value> value() const;

  // Starts the field again as when it was entered: the cursor on the first
  // position, numbers shown right-aligned, and the first character typed
  // clearing a numeric or "@K" field. The text typed is kept.
  void Restart();

  // The whole buffer as shown (commas blank until a digit stands left of them).
  std::string Shown() const;
  // The columns shown (all of them, or the "@S" window) and the cursor's
  // column among them.
  int width() const;
  std::string Visible() const;
  int VisibleCursor() const;

 private:
  enum class Kind { kText, kNumber, kDate, kLogical };

  void Fill(const db::Value& value);
  void PutNumber(double n, bool negative_zero);
  double ParseNumber(bool* negative) const;
  std::optional<uint8_t> Accept(uint8_t ch, char slot) const;
  Edit Type(uint8_t ch, bool insert);
  void DecimalPoint();
  bool Editable(int p) const { return p >= 0 && p < size() && segment_[p] >= 0; }
  int size() const { return static_cast<int>(text_.size()); }
  int First() const;
  int Last() const;
  int Next(int p) const;  // next editable position after p; size() when none
  int Prev(int p) const;  // previous editable position before p; -1 when none
  std::vector<int> SegmentFrom(int p) const;
  void DeleteAt(int p, int count);
  void ClearFrom(int p);
  void WordLeft();
  void WordRight();
  void End();
  void Follow();

  db::Value original_;
  Picture picture_;
  Date today_;
  Kind kind_ = Kind::kText;
  std::string mask_;          // effective template, one character per position
  std::vector<int> segment_;  // per position: -1 literal, else the shift group
  std::string text_;
  int point_ = -1;    // position of the decimal point in numbers
  int decimals_ = 0;  // digits after it
  int pos_ = 0;
  int offset_ = 0;  // first column shown of an "@S" field
  bool changed_ = false;
  bool clear_pending_ = false;
};

}  // namespace tillora::con
