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

// One reading of a form: the fields, their templates and what each field
// holds while the form is read.
class FormReader {
 public:
  FormReader(Console& con, std::vector<GetField>& fields, const FormOptions& options)
      : con_(con), fields_(fields), options_(options), note_(con), today_(con.clock().Today()) {
    for (const GetField& f : fields_) {
      pictures_.push_back(ParsePicture(f.picture));
      work_.push_back(f.value ? *f.value : db::Value());
    }
  }

  ReadResult Run(int start) {
    for (int i = 0; i < count(); ++i) {
      if (Readable(i)) DrawIdle(i, work_[i]);
    }
    int i = FirstField(start);
    if (i < 0) return {};

    const CursorState caller_cursor = con_.cursor();
    con_.SetCursorVisible(true);
    Console::ReadingScope reading(con_, fields_[i].name);
    ReadResult result;
    for (;;) {
      Exit exit = ReadField(i);
      if (exit.escape) {
        ShowVariables();
        result.exit_key = keys::kEscape;
        break;
      }
      DrawIdle(i, work_[i]);
      if (options_.store_on_leave) Store(i);
      int next = exit.dir == 0 ? -1 : Step(i, exit.dir);
      if (next < 0) {
        for (int k = 0; k < count(); ++k) Store(k);
        result.exit_key = exit.key;
        break;
      }
      i = next;
    }
    result.updated = updated_;
    con_.SetCursorVisible(caller_cursor.visible);
    con_.MoveCursor(caller_cursor.row, caller_cursor.col);
    return result;
  }

 private:
  // How a field was left: by Escape, or by `key` towards the next (+1) or
  // previous (-1) field or out of the form (0).
  struct Exit {
    bool escape = false;
    int key = 0;
    int dir = 0;
  };

  int count() const { return static_cast<int>(fields_.size()); }
  bool Readable(int i) const { return i >= 0 && i < count() && fields_[i].value != nullptr; }

  // The next readable field from `i` in direction `dir`; -1 when there is none.
  int Step(int i, int dir) const {
    for (i += dir; i >= 0 && i < count(); i += dir) {
      if (Readable(i)) return i;
    }
    return -1;
  }

  // Field `start` (1-based, clamped), else the next readable one after it,
  // else the one before it; -1 when no field can be read.
  int FirstField(int start) const {
    int i = count() == 0 ? -1 : std::clamp(start, 1, count()) - 1;
    if (Readable(i)) return i;
    int after = Step(i, 1);
    return after >= 0 ? after : Step(i, -1);
  }

  void Draw(int i, const std::string& shown, uint8_t attr) {
    const GetField& f = fields_[i];
    con_.screen().Text(f.row, f.col, f.hidden ? std::string(shown.size(), ' ') : shown, attr);
  }
  void DrawIdle(int i, const db::Value& value) {
    Draw(i, FormatField(value, pictures_[i]), con_.colour().unselected());
  }
  // Every field shows its variable again (after Escape).
  void ShowVariables() {
    for (int i = 0; i < count(); ++i) {
      if (Readable(i)) DrawIdle(i, *fields_[i].value);
    }
  }

  // Edits field `i` until a key leaves it with an accepted value (in work_[i])
  // or Escape is pressed.
  Exit ReadField(int i) {
    const GetField& f = fields_[i];
    con_.set_reading_variable(Upper(f.name));
    FieldBuffer buffer(work_[i], pictures_[i], today_);
    for (;;) {
      Draw(i, buffer.Visible(), con_.enhanced());
      con_.MoveCursor(f.row, f.col + buffer.VisibleCursor());
      Key key = con_.WaitKey();
      note_.Clear();
      if (key.none()) continue;
      if (key.code == keys::kEscape) return {true, keys::kEscape, 0};
      std::optional<int> dir = Leaving(key, buffer);
      if (dir && Accept(i, buffer)) return {false, key.code, *dir};
    }
  }

  // Applies `key` to the field. Returns the direction in which the key leaves
  // the field, or nullopt while it stays (an edit, or a key with no meaning in
  // a form).
  std::optional<int> Leaving(const Key& key, FieldBuffer& buffer) {
    ConsoleSettings& settings = con_.settings();
    if (key.code == keys::kIns) {
      settings.insert = !settings.insert;
      return std::nullopt;
    }
    switch (buffer.Apply(key, settings.insert)) {
      case FieldBuffer::Edit::kDone:
        return std::nullopt;
      case FieldBuffer::Edit::kRefused:
        if (settings.bell) con_.Bell();
        return std::nullopt;
      case FieldBuffer::Edit::kFull:
        if (settings.bell) con_.Bell();
        if (settings.confirm) return std::nullopt;
        return 1;
      case FieldBuffer::Edit::kIgnored:
        break;
    }
    switch (key.code) {
      case keys::kEnter:
      case keys::kDown:
      case keys::kTab:
        return 1;
      case keys::kUp:
      case keys::kShiftTab:
        return -1;
      case keys::kPgDn:
      case keys::kPgUp:
      case keys::kCtrlW:
        return 0;
      default:
        return std::nullopt;
    }
  }

  // Checks the value of field `i` as it is left and keeps it in work_[i]; a
  // refused value shows why (or `valid` does) and the field starts again.
  bool Accept(int i, FieldBuffer& buffer) {
    const GetField& f = fields_[i];
    std::optional<db::Value> v = buffer.value();
    if (!v) {
      note_.Show("Invalid date");
    } else if (f.range && v->is_number() && buffer.changed() &&
               (v->number() < f.range->first || v->number() > f.range->second)) {
      note_.Show("Range: " + RangeNumber(f.range->first) + " - " + RangeNumber(f.range->second));
    } else if (!f.valid || f.valid(*v)) {
      work_[i] = std::move(*v);
      return true;
    }
    buffer.Restart();
    return false;
  }

  // The variable of field `i` takes what the field holds, if that differs.
  void Store(int i) {
    if (!Readable(i) || SameValue(work_[i], *fields_[i].value)) return;
    *fields_[i].value = work_[i];
    updated_ = true;
  }

  Console& con_;
  std::vector<GetField>& fields_;
  const FormOptions options_;
  Note note_;
  const Date today_;
  std::vector<Picture> pictures_;
  std::vector<db::Value> work_;
  bool updated_ = false;
};

}  // namespace

void ShowInsertMode(Console& con) {
  con.screen().Text(0, kNoteColumn, con.settings().insert ? "Ins" : "   ", con.standard());
}

ReadResult ReadForm(Console& con, std::vector<GetField>& fields, int start,
                    const FormOptions& options) {
  return FormReader(con, fields, options).Run(start);
}

}  // namespace tillora::con
