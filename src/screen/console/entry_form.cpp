#include "screen/console/entry_form.h"

#include <algorithm>
#include <charconv>

#include "screen/console/picture.h"

namespace tillora::con {
namespace {

constexpr int kNoteColumn = 60;

// A note about refused input on row 0, from column 60 or as far left as it
// must start to fit. It lasts until the next key, which gives the cells back.
class Note {
 public:
  explicit Note(Console& con) : con_(con) {}
  ~Note() { Clear(); }

  void Show(std::string_view text) {
    Clear();
    int len = std::min(static_cast<int>(text.size()), ScreenBuffer::kCols);
    col_ = std::clamp(ScreenBuffer::kCols - 1 - len, 0, kNoteColumn);
    width_ = std::min(len, ScreenBuffer::kCols - col_);
    saved_ = con_.screen().SaveRegion(0, col_, 0, col_ + width_ - 1);
    con_.screen().Text(0, col_, text.substr(0, width_), con_.standard());
  }

  void Clear() {
    if (width_ == 0) return;
    con_.screen().RestoreRegion(0, col_, 0, col_ + width_ - 1, saved_);
    width_ = 0;
  }

 private:
  Console& con_;
  int col_ = 0;
  int width_ = 0;
  std::string saved_;
};

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(ToUpper(static_cast<uint8_t>(c)));
  return s;
}

// A number as the range note shows it: no trailing zeros, no exponent.
std::string RangeNumber(double n) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

bool SameValue(const db::Value& a, const db::Value& b) {
  if (a.is_number() && b.is_number()) return a.number() == b.number();
  return a == b;
}

}  // namespace

void ShowInsertMode(Console& con) {
  con.screen().Text(0, kNoteColumn, con.settings().insert ? "Ins" : "   ", con.standard());
}

ReadResult ReadForm(Console& con, std::vector<GetField>& fields, int start) {
  ReadResult result;
  const int n = static_cast<int>(fields.size());
  auto readable = [&](int i) { return i >= 0 && i < n && fields[i].value != nullptr; };
  auto step = [&](int i, int dir) {
    for (i += dir; i >= 0 && i < n; i += dir) {
      if (readable(i)) return i;
    }
    return -1;
  };

  std::vector<Picture> pictures;
  std::vector<db::Value> work;  // what each field holds; the variables change at the end
  for (const GetField& f : fields) {
    pictures.push_back(ParsePicture(f.picture));
    work.push_back(f.value ? *f.value : db::Value());
  }
  auto draw = [&](int i, const std::string& shown, uint8_t attr) {
    const GetField& f = fields[i];
    con.screen().Text(f.row, f.col, f.hidden ? std::string(shown.size(), ' ') : shown, attr);
  };
  auto draw_idle = [&](int i, const db::Value& v) {
    draw(i, FormatField(v, pictures[i]), con.colour().unselected());
  };
  for (int i = 0; i < n; ++i) {
    if (readable(i)) draw_idle(i, work[i]);
  }

  int i = n == 0 ? -1 : std::clamp(start, 1, n) - 1;
  if (!readable(i)) i = step(i, 1) >= 0 ? step(i, 1) : step(i, -1);
  if (i < 0) return result;

  const CursorState caller_cursor = con.cursor();
  con.SetCursorVisible(true);
  ShowInsertMode(con);
  Console::ReadingScope reading(con, fields[i].name);
  Note note(con);
  const Date today = con.clock().Today();
  ConsoleSettings& settings = con.settings();

  for (;;) {
    GetField& f = fields[i];
    con.set_reading_variable(Upper(f.name));
    FieldBuffer buffer(work[i], pictures[i], today);
    int dir = 0;  // +1 next field, -1 previous, 0 the form ends
    int exit_key = 0;
    for (;;) {
      draw(i, buffer.Visible(), con.enhanced());
      con.MoveCursor(f.row, f.col + buffer.VisibleCursor());
      Key key = con.WaitKey();
      note.Clear();
      if (key.none()) continue;
      if (key.code == keys::kEscape) {
        for (int k = 0; k < n; ++k) {
          if (readable(k)) draw_idle(k, *fields[k].value);
        }
        con.SetCursorVisible(caller_cursor.visible);
        con.MoveCursor(caller_cursor.row, caller_cursor.col);
        result.exit_key = keys::kEscape;
        return result;
      }
      if (key.code == keys::kIns) {
        settings.insert = !settings.insert;
        ShowInsertMode(con);
        continue;
      }
      FieldBuffer::Edit edit = buffer.Apply(key, settings.insert);
      if (edit == FieldBuffer::Edit::kDone) continue;
      if (edit == FieldBuffer::Edit::kRefused) {
        if (settings.bell) con.Bell();
        continue;
      }
      if (edit == FieldBuffer::Edit::kFull) {
        if (settings.bell) con.Bell();
        if (settings.confirm) continue;
        dir = 1;
      } else {
        switch (key.code) {
          case keys::kEnter:
          case keys::kDown:
          case keys::kTab:
            dir = 1;
            break;
          case keys::kUp:
          case keys::kShiftTab:
            dir = -1;
            break;
          case keys::kPgDn:
          case keys::kPgUp:
          case keys::kCtrlW:
            dir = 0;
            break;
          default:
            continue;  // no meaning in a form
        }
      }
      exit_key = key.code;

      std::optional<db::Value> v = buffer.value();
      if (!v) {
        note.Show("Invalid date");
        buffer.Restart();
        continue;
      }
      if (f.range && v->is_number() && buffer.changed() &&
          (v->number() < f.range->first || v->number() > f.range->second)) {
        note.Show("Range: " + RangeNumber(f.range->first) + " - " + RangeNumber(f.range->second));
        buffer.Restart();
        continue;
      }
      if (f.valid && !f.valid(*v)) {
        buffer.Restart();
        continue;
      }
      work[i] = std::move(*v);
      break;
    }
    draw_idle(i, work[i]);
    int next = dir == 0 ? -1 : step(i, dir);
    if (next < 0) {
      result.exit_key = exit_key;
      break;
    }
    i = next;
  }

  for (int k = 0; k < n; ++k) {
    if (readable(k) && !SameValue(work[k], *fields[k].value)) {
      *fields[k].value = work[k];
      result.updated = true;
    }
  }
  con.SetCursorVisible(caller_cursor.visible);
  con.MoveCursor(caller_cursor.row, caller_cursor.col);
  return result;
}

}  // namespace tillora::con
