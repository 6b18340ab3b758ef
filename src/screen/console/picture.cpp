/*
 * Formats values through picture masks and edits them in place. ParsePicture splits a picture into
 * functions and a mask; FieldBuffer::Fill then lays the value out in a text as long as the mask,
 * marking which positions are slots and which are fixed characters. Apply sends typed characters
 * through Type and Accept and handles movement and deletion itself, while value turns the text
 * back into a typed value. Slots belong to segments, and shifting stays inside one segment, so the
 * decimals of a number never slide into its whole part. FormatField uses the same buffer just for
 * display.
 */
#include "screen/console/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tillora::con {
namespace {

// The mask characters that stand for a slot; anything else in a mask is shown as it is. Numbers
// accept fewer of them than texts do.
constexpr std::string_view kTextSlots = "9#!XANYL";
constexpr std::string_view kNumberSlots = "9#";
constexpr std::string_view kDateMask = "99.99.99";

bool IsDigit(uint8_t ch) {
  return ch >= '0' && ch <= '9';
}
bool IsLetter(uint8_t ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}
bool IsSign(uint8_t ch) {
  return ch == '-' || ch == '+';
}

}  // namespace

uint8_t ToUpper(uint8_t ch) {
  // Changes ASCII letters alone; other code page bytes pass through.
  return ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch;
}

// Functions run from "@" to the first blank and the mask follows: "@!K 999" sets upper and
// clear_first and leaves the mask "999". Without "@" the whole text is the mask.
Picture ParsePicture(std::string_view text) {
  Picture p;
  if (!text.empty() && text[0] == '@') {
    size_t i = 1;
    for (; i < text.size() && text[i] != ' '; ++i) {
      switch (ToUpper(static_cast<uint8_t>(text[i]))) {
        case '!':
          p.upper = true;
          break;
        case 'K':
          p.clear_first = true;
          break;
        case 'Z':
          p.blank_zero = true;
          break;
        case 'A':
          p.letters = true;
          break;
        case 'R':
          p.raw = true;
          break;
        case 'S': {
          int n = 0;
          while (i + 1 < text.size() && IsDigit(static_cast<uint8_t>(text[i + 1]))) {
            // The cap keeps a long run of digits from overflowing n. The inner loop moves i along,
            // so the digits are not read again as functions.
            n = std::min(n * 10 + (text[i + 1] - '0'), 10000);
            ++i;
          }
          p.scroll = n;
          break;
        }
        default:
          break;  // functions without meaning here
      }
    }
    text = i < text.size() ? text.substr(i + 1) : std::string_view();
  }
  p.mask = std::string(text);
  return p;
}

std::string ShortDate(Date date) {
  // Blank groups around the points keep the length of the date mask, which ParseShortDate insists
  // on.
  if (date.IsBlank()) return "  .  .  ";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", date.year() % 100, date.month() % 100,
                date.day() % 100);
  return buf;
}

int CenturyYear(int yy, int this_year) {
  // Picks the year ending in yy from the hundred years starting 50 before this one. For 2024 the
  // base is 1974: 74 gives 1974 and 73 gives 2073. The added 100 corrects the negative remainder
  // of C++.
  int base = this_year - 50;
  return base + ((yy - base) % 100 + 100) % 100;
}

// Reads year, month and day in that order. Three blank groups give a blank date; a partly blank or
// impossible date gives nullopt.
std::optional<Date> ParseShortDate(std::string_view text, Date today) {
  if (text.size() != kDateMask.size()) return std::nullopt;
  int parts[3] = {0, 0, 0};
  int blank_groups = 0;
  for (int g = 0; g < 3; ++g) {
    std::string_view group = text.substr(static_cast<size_t>(g) * 3, 2);
    if (group == "  ") {
      ++blank_groups;
      continue;
    }
    for (char c : group) {
      // Blanks inside a group are skipped, so " 5" and "5 " both read as 5.
      if (c == ' ') continue;
      if (!IsDigit(static_cast<uint8_t>(c))) return std::nullopt;
      parts[g] = parts[g] * 10 + (c - '0');
    }
  }
  if (blank_groups == 3) return Date();
  if (blank_groups > 0) return std::nullopt;
  int year = CenturyYear(parts[0], today.year());
  if (!Date::IsValidYmd(year, parts[1], parts[2])) return std::nullopt;
  return Date::FromYmd(year, parts[1], parts[2]);
}

std::string FormatField(const db::Value& value, const Picture& picture) {
  // The blank date does no harm as today's date, because that is used just for reading an edited
  // date back.
  FieldBuffer buffer(value, picture, Date());
  // A zero under "@Z" has left the buffer without digits: not even its point shows.
  if (value.is_number() && picture.blank_zero &&
      buffer.text().find_first_of("0123456789*") == std::string::npos) {
    return std::string(buffer.width(), ' ');
  }
  return buffer.Visible();
}

// ---- FieldBuffer

FieldBuffer::FieldBuffer(const db::Value& value, const Picture& picture, Date today)
    : original_(value), picture_(picture), today_(today) {
  Fill(value);
  Restart();
}

void FieldBuffer::Fill(const db::Value& value) {
  std::string_view slots = kTextSlots;
  if (value.is_number()) {
    kind_ = Kind::kNumber;
    slots = kNumberSlots;
    mask_ = picture_.mask;
    if (mask_.empty()) {
      int width = value.width() > 0 ? value.width() : 10;
      // Leaves room for the point and one digit before it. Width 8 with 2 decimals gives
      // "99999.99"; width 3 with 5 decimals is held to "9.9".
      int decimals = std::clamp(value.decimals(), 0, std::max(width - 2, 0));
      mask_ = decimals > 0
                  ? std::string(width - decimals - 1, '9') + "." + std::string(decimals, '9')
                  : std::string(width, '9');
    }
  } else if (value.is_date()) {
    kind_ = Kind::kDate;
    mask_ = kDateMask;
  } else if (value.is_logical()) {
    kind_ = Kind::kLogical;
    bool tf = !picture_.mask.empty() && ToUpper(picture_.mask[0]) == 'L';
    mask_ = tf ? "L" : "Y";
  } else {
    kind_ = Kind::kText;
    mask_ = picture_.mask.empty() ? std::string(value.text().size(), 'X') : picture_.mask;
  }

  // -1 marks a fixed character. The mask "999.99" becomes 0 0 0 -1 1 1. PutNumber relies on this
  // map and on decimals_, so both are built before the text is filled.
  segment_.assign(mask_.size(), -1);
  point_ = kind_ == Kind::kNumber ? static_cast<int>(mask_.find('.')) : -1;
  if (point_ >= static_cast<int>(mask_.size())) point_ = -1;
  decimals_ = 0;
  for (int p = 0; p < static_cast<int>(mask_.size()); ++p) {
    if (slots.find(mask_[p]) == std::string_view::npos) continue;
    switch (kind_) {
      case Kind::kNumber:
        segment_[p] = point_ >= 0 && p > point_ ? 1 : 0;
        if (segment_[p] == 1) ++decimals_;
        break;
      case Kind::kDate:
        segment_[p] = p;
        break;  // each digit on its own: nothing shifts
      default:
        segment_[p] = 0;
        break;
    }
  }

  text_ = mask_;
  switch (kind_) {
    case Kind::kNumber:
      if (picture_.blank_zero && db::RoundHalfAway(value.number(), decimals_) == 0) {
        ClearFrom(0);
      } else {
        PutNumber(value.number(), false);
      }
      break;
    case Kind::kDate:
      text_ = ShortDate(value.date());
      break;
    case Kind::kLogical:
      text_[0] = value.logical() ? (mask_[0] == 'L' ? 'T' : 'Y') : (mask_[0] == 'L' ? 'F' : 'N');
      break;
    case Kind::kText: {
      const std::string& v = value.text();
      size_t next = 0;
      for (int p = 0; p < size(); ++p) {
        if (!Editable(p)) continue;
        // With "@R" the slots take the value's characters one after another: "123456" in "999-999"
        // shows 123-456. Otherwise each slot takes the character at its own position, and the
        // value is expected to hold the fixed characters itself.
        size_t from = picture_.raw ? next++ : static_cast<size_t>(p);
        uint8_t ch = from < v.size() ? static_cast<uint8_t>(v[from]) : ' ';
        if (picture_.upper || mask_[p] == '!') ch = ToUpper(ch);
        text_[p] = static_cast<char>(ch);
      }
      break;
    }
  }
  // Must come last, since ClearFrom sets the flag. While it is false, value returns the original
  // untouched, whatever the mask cut or rounded for display.
  changed_ = false;
}

// Writes a number right-aligned into the whole slots, with its decimals left to right after the
// point: -4.5 in "999.99" becomes " -4.50". negative_zero keeps a minus sign in front of a zero.
void FieldBuffer::PutNumber(double n, bool negative_zero) {
  double r = db::RoundHalfAway(n, decimals_);
  bool negative = r < 0 || (r == 0 && negative_zero);
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", decimals_, std::fabs(r));
  std::string digits = buf;
  std::string fraction;
  if (size_t dot = digits.find('.'); dot != std::string::npos) {
    fraction = digits.substr(dot + 1);
    digits.resize(dot);
  }

  std::vector<int> whole;
  std::vector<int> part;
  for (int p = 0; p < size(); ++p) {
    if (!Editable(p)) continue;
    (segment_[p] == 1 ? part : whole).push_back(p);
    text_[p] = ' ';
  }
  size_t sign = negative ? 1 : 0;
  // The same holds for a sign that needs the zero's slot: -0.5 in "9.99" becomes "-.50".
  if (digits == "0" && whole.size() < 1 + sign) digits.clear();  // ".50" in a ".99" field
  // A number that does not fit fills its slots with stars while fixed characters stay: 1234 in
  // "999.99" shows "***.**".
  if (digits.size() + sign > whole.size()) {
    for (int p = 0; p < size(); ++p) {
      if (Editable(p)) text_[p] = '*';
    }
    return;
  }
  size_t start = whole.size() - digits.size();
  for (size_t i = 0; i < digits.size(); ++i) text_[whole[start + i]] = digits[i];
  if (negative) text_[whole[start - 1]] = '-';
  for (size_t i = 0; i < part.size() && i < fraction.size(); ++i) text_[part[i]] = fraction[i];
}

double FieldBuffer::ParseNumber(bool* negative) const {
  // The whole part reads like xBase VAL(): leading blanks and signs, then the
  // digits up to the first other character. The decimals are positional: a
  // blank counts as 0.
  std::string number;
  bool started = false, stopped = false;
  std::string fraction;
  *negative = false;
  for (int p = 0; p < size(); ++p) {
    if (!Editable(p)) continue;
    uint8_t ch = static_cast<uint8_t>(text_[p]);
    if (ch == '-') *negative = true;
    if (segment_[p] == 1) {
      fraction.push_back(IsDigit(ch) ? static_cast<char>(ch) : '0');
      continue;
    }
    // In the whole part, "1 2" reads as 1, because the blank after the digit ends it. The loop
    // goes on to collect the decimals.
    if (stopped) continue;
    if (IsDigit(ch)) {
      number.push_back(static_cast<char>(ch));
      started = true;
    } else if (started || !(ch == ' ' || IsSign(ch))) {
      stopped = true;
    }
  }
  if (number.empty()) number = "0";
  if (!fraction.empty()) number += "." + fraction;
  double n = std::strtod(number.c_str(), nullptr);
  return *negative ? -n : n;
}

// Returns the character to store, which may differ from the one typed: a logical field showing T
// or F stores T for a typed "y". nullopt refuses the key.
std::optional<uint8_t> FieldBuffer::Accept(uint8_t ch, char slot) const {
  uint8_t up = ToUpper(ch);
  switch (kind_) {
    case Kind::kLogical: {
      bool tf = mask_[0] == 'L';
      if (up == 'T' || up == 'Y') return tf ? 'T' : 'Y';
      if (up == 'F' || up == 'N') return tf ? 'F' : 'N';
      return std::nullopt;
    }
    case Kind::kDate:
      if (IsDigit(ch)) return ch;
      return std::nullopt;
    case Kind::kNumber:
      if (IsDigit(ch) || IsSign(ch) || (slot == '#' && ch == ' ')) return ch;
      return std::nullopt;
    case Kind::kText:
      break;
  }
  bool ok = false;
  switch (slot) {
    case '9':
      ok = IsDigit(ch);
      break;
    case '#':
      ok = IsDigit(ch) || IsSign(ch) || ch == ' ';
      break;
    case 'A':
      ok = IsLetter(ch);
      break;
    case 'N':
      ok = IsLetter(ch) || IsDigit(ch);
      break;
    case 'Y':
      ok = up == 'Y' || up == 'N';
      ch = up;
      break;
    case 'L':
      ok = up == 'T' || up == 'F' || up == 'Y' || up == 'N';
      ch = up;
      break;
    case '!':
      ch = up;
      ok = true;
      break;
    default:
      ok = true;
      break;  // X
  }
  // The "@A" letter test comes on top of the slot's own test, and a character must pass both.
  if (!ok || (picture_.letters && !IsLetter(ch))) return std::nullopt;
  return picture_.upper ? ToUpper(ch) : ch;
}

FieldBuffer::Edit FieldBuffer::Apply(const Key& key, bool insert) {
  if (key.printable()) return Type(static_cast<uint8_t>(key.code), insert);
  switch (key.code) {
    case keys::kLeft:
      // pos_ equal to size() means the cursor is past the last slot, as after filling the field;
      // Left then returns to that slot.
      if (pos_ >= size()) {
        if (Last() >= 0) pos_ = Last();
      } else if (Prev(pos_) >= 0) {
        pos_ = Prev(pos_);
      }
      break;
    case keys::kRight:
      if (pos_ < size() && Next(pos_) < size()) pos_ = Next(pos_);
      break;
    case keys::kHome:
      pos_ = First();
      break;
    case keys::kEnd:
      End();
      break;
    case keys::kCtrlLeft:
      WordLeft();
      break;
    case keys::kCtrlRight:
      WordRight();
      break;
    case keys::kBackspace: {
      int p = pos_ >= size() ? Last() : Prev(pos_);
      if (p >= 0) {
        DeleteAt(p, 1);
        pos_ = p;
      }
      break;
    }
    case keys::kDel:
      if (Editable(pos_)) DeleteAt(pos_, 1);
      break;
    case keys::kCtrlY:
      if (pos_ < size()) ClearFrom(pos_);
      break;
    case keys::kCtrlT:
      if (Editable(pos_)) {
        // The word and the blanks after it are counted in slots of this segment, so fixed
        // characters between them are not counted.
        std::vector<int> rest = SegmentFrom(pos_);
        size_t k = 0;
        while (k < rest.size() && text_[rest[k]] != ' ') ++k;
        while (k < rest.size() && text_[rest[k]] == ' ') ++k;
        DeleteAt(pos_, static_cast<int>(k));
      }
      break;
    default:
      return Edit::kIgnored;
  }
  // A handled key shows that the user is editing the existing content, so the next typed character
  // no longer clears it. An ignored key returns earlier and leaves the clearing pending.
  clear_pending_ = false;
  Follow();
  return Edit::kDone;
}

FieldBuffer::Edit FieldBuffer::Type(uint8_t ch, bool insert) {
  if (kind_ == Kind::kNumber && ch == '.') {
    if (point_ < 0 || decimals_ == 0) return Edit::kRefused;
    DecimalPoint();
    return Edit::kDone;
  }
  if (pos_ >= size()) return Edit::kFull;
  // Acceptance is tested before the pending clear, so a refused key leaves the old content in
  // place.
  std::optional<uint8_t> accepted = Accept(ch, mask_[pos_]);
  if (!accepted) return Edit::kRefused;
  if (clear_pending_) ClearFrom(First());
  clear_pending_ = false;
  if (insert && (kind_ == Kind::kText || kind_ == Kind::kNumber)) {
    std::vector<int> rest = SegmentFrom(pos_);
    // Inserting needs a blank in the segment's last slot; otherwise a character would be pushed
    // out, and the key is refused.
    if (text_[rest.back()] != ' ') return Edit::kRefused;
    // Goes from right to left so that each character is copied before its slot is overwritten: "12
    // " becomes "112", and the new character then replaces the first.
    for (size_t i = rest.size() - 1; i > 0; --i) text_[rest[i]] = text_[rest[i - 1]];
  }
  text_[pos_] = static_cast<char>(*accepted);
  changed_ = true;
  pos_ = Next(pos_);
  Follow();
  // kFull here follows a stored character that used the last slot, whereas the check at the top
  // returns it with nothing stored.
  return pos_ >= size() ? Edit::kFull : Edit::kDone;
}

// Typing "12" into "999.99" leaves the digits at the left; the point then lines them up as "
// 12.00" and puts the cursor on the first decimal. With a clear still pending, the number starts
// again from 0.
void FieldBuffer::DecimalPoint() {
  bool negative = false;
  double n = 0;
  if (!clear_pending_) n = ParseNumber(&negative);
  clear_pending_ = false;
  // After a lone "-" the number is zero, and the sign must survive until the decimals are typed.
  PutNumber(n, negative && n == 0);
  changed_ = true;
  pos_ = Next(point_);
  Follow();
}

// nullopt means that an edited date cannot be read; the other kinds give a value.
std::optional<db::Value> FieldBuffer::value() const {
  if (!changed_) return original_;
  switch (kind_) {
    case Kind::kNumber: {
      bool negative = false;
      double n = db::RoundHalfAway(ParseNumber(&negative), decimals_);
      if (n == 0) n = 0;  // no negative zero
      // Without a picture the number keeps the width it came with; with one it takes the length of
      // the mask.
      int width = picture_.mask.empty() ? original_.width() : size();
      return db::Value::Number(n, width, decimals_);
    }
    case Kind::kDate: {
      std::optional<Date> date = ParseShortDate(text_, today_);
      if (!date) return std::nullopt;
      return db::Value::FromDate(*date);
    }
    case Kind::kLogical:
      return db::Value::Logical(text_[0] == 'Y' || text_[0] == 'T');
    case Kind::kText:
      break;
  }
  std::string s;
  for (int p = 0; p < size(); ++p) {
    // Fixed characters become part of the value unless "@R" is set: 123-456 on screen is stored as
    // "123-456", or as "123456" with "@R".
    if (!picture_.raw || Editable(p)) s.push_back(text_[p]);
  }
  // A template shorter than the value edits its head; the rest is kept.
  const std::string& old = original_.text();
  // With the mask "XXX" and the value "ABCDE", typing "xyz" yields "xyzDE".
  if (s.size() < old.size()) s += old.substr(s.size());
  return original_.is_memo() ? db::Value::Memo(std::move(s)) : db::Value::Char(std::move(s));
}

// Begins a new round of editing on the current content. A changed number is lined up again first,
// and a number field is set to be cleared by the first accepted character.
void FieldBuffer::Restart() {
  if (kind_ == Kind::kNumber && changed_) {
    bool negative = false;
    double n = ParseNumber(&negative);
    if (picture_.blank_zero && db::RoundHalfAway(n, decimals_) == 0) {
      ClearFrom(0);
    } else {
      PutNumber(n, false);
    }
  }
  pos_ = First();
  clear_pending_ = kind_ == Kind::kNumber || picture_.clear_first;
  offset_ = 0;
  Follow();
}

std::string FieldBuffer::Shown() const {
  std::string s = text_;
  if (kind_ == Kind::kNumber) {
    bool digit_before = false;
    for (int p = 0; p < size(); ++p) {
      if (Editable(p)) {
        digit_before = digit_before || IsDigit(static_cast<uint8_t>(s[p]));
      } else if (s[p] == ',' && !digit_before) {
        s[p] = ' ';
      }
    }
  }
  return s;
}

int FieldBuffer::width() const {
  // The scroll width can narrow the field but not widen it beyond its mask.
  return picture_.scroll > 0 && picture_.scroll < size() ? picture_.scroll : size();
}

std::string FieldBuffer::Visible() const {
  return Shown().substr(offset_, width());
}

int FieldBuffer::VisibleCursor() const {
  if (size() == 0) return 0;
  // A cursor past the last slot is shown on the last position.
  return std::min(pos_, size() - 1) - offset_;
}

int FieldBuffer::First() const {
  for (int p = 0; p < size(); ++p) {
    if (Editable(p)) return p;
  }
  return size();
}

int FieldBuffer::Last() const {
  for (int p = size() - 1; p >= 0; --p) {
    if (Editable(p)) return p;
  }
  return -1;
}

// Running off the right end gives size(), and Prev gives -1 on the left; callers test for these
// instead of indexing with them.
int FieldBuffer::Next(int p) const {
  for (int q = p + 1; q < size(); ++q) {
    if (Editable(q)) return q;
  }
  return size();
}

int FieldBuffer::Prev(int p) const {
  for (int q = std::min(p, size()) - 1; q >= 0; --q) {
    if (Editable(q)) return q;
  }
  return -1;
}

// Called on a slot, it returns that slot first. In a date each digit is its own segment, so the
// list has one entry.
std::vector<int> FieldBuffer::SegmentFrom(int p) const {
  std::vector<int> out;
  for (int q = p; q < size(); ++q) {
    if (Editable(q) && segment_[q] == segment_[p]) out.push_back(q);
  }
  return out;
}

// Pulls the rest of the segment left and blanks its tail: two characters deleted at position 1 of
// "ABCDE" leave "ADE  ". A date digit just turns blank.
void FieldBuffer::DeleteAt(int p, int count) {
  std::vector<int> rest = SegmentFrom(p);
  for (size_t i = 0; i < rest.size(); ++i) {
    size_t from = i + static_cast<size_t>(count);
    text_[rest[i]] = from < rest.size() ? text_[rest[from]] : ' ';
  }
  changed_ = true;
}

// Crosses segments, so clearing inside the whole part of a number blanks its decimals too.
void FieldBuffer::ClearFrom(int p) {
  for (int q = std::max(p, 0); q < size(); ++q) {
    if (Editable(q)) text_[q] = ' ';
  }
  changed_ = true;
}

void FieldBuffer::End() {
  int last_char = -1;
  for (int p = First(); p < size(); p = Next(p)) {
    if (text_[p] != ' ') last_char = p;
  }
  if (last_char < 0) {
    pos_ = First();
  } else {
    // The cursor goes to the slot after the last character, ready to append, or onto that
    // character when no slot follows.
    pos_ = Next(last_char) < size() ? Next(last_char) : last_char;
  }
}

void FieldBuffer::WordRight() {
  int p = pos_;
  while (p < size() && text_[p] != ' ') p = Next(p);
  while (p < size() && text_[p] == ' ') p = Next(p);
  if (p < size()) {
    pos_ = p;
  } else {
    // With no further word to the right, the cursor goes where End puts it.
    End();
  }
}

void FieldBuffer::WordLeft() {
  int p = pos_ >= size() ? Last() : Prev(pos_);
  while (p >= 0 && text_[p] == ' ') p = Prev(p);
  // Walks back to the first character of the word, stopping when the slot before it is blank or
  // there is none.
  while (p >= 0) {
    int q = Prev(p);
    if (q < 0 || text_[q] == ' ') break;
    p = q;
  }
  pos_ = p >= 0 ? p : First();
}

void FieldBuffer::Follow() {
  if (width() == size()) {
    offset_ = 0;
    return;
  }
  // A cursor past the end counts as the last position. With a visible width of 5 and offset 0,
  // position 7 moves the offset to 3, the least that shows it.
  int c = std::min(pos_, size() - 1);
  if (c < offset_) offset_ = c;
  if (c >= offset_ + width()) offset_ = c - width() + 1;
}

}  // namespace tillora::con
