/*
 * Checks the text wrapping functions on plain strings, then the memo editor built around wrapped
 * text in a small window. The editor tests queue keys and Then() callbacks on the headless
 * terminal and finish with a key that ends the edit, before Edit() is called to consume them.
 * Callbacks look at the frame and cursor in mid-edit; the returned MemoResult tells whether the
 * text was saved, what it is and which key ended the edit. Insert mode lives in the console's
 * settings, so tests that depend on it set it first.
 */
#include "screen/console/memo_editor.h"

#include <gtest/gtest.h>

#include "screen/console/text_wrap.h"
#include "screen/terminal/headless_terminal.h"

namespace tillora::con {
namespace {

const std::string kFox = "The quick brown fox jumps over the lazy dog";

TEST(TextWrapTest, WrapsAtTheLastBlankThatFits) {
  EXPECT_EQ(WrapText(kFox, 10),
            (std::vector<std::string>{"The quick", "brown fox", "jumps over", "the lazy", "dog"}));
  // The blank at a wrap belongs to no line: "The quick" covers offsets 0-8, the blank is 9 and the
  // next line starts at 10. "jumps over" fills offsets 20-29 exactly, so the line after it starts
  // at 31.
  EXPECT_EQ(WrapStarts(kFox, 10), (std::vector<int>{0, 10, 20, 31, 40}));
  // A word longer than a line is cut; an empty text is one empty line.
  EXPECT_EQ(WrapText("abcdefghijkl mn", 5), (std::vector<std::string>{"abcde", "fghij", "kl mn"}));
  EXPECT_EQ(WrapText("", 8), std::vector<std::string>{""});
  EXPECT_EQ(WrapText("one\r\n\r\ntwo", 8), (std::vector<std::string>{"one", "", "two"}));
}

TEST(TextWrapTest, ParagraphsSplitAtLineBreaksAndDropSoftBreaks) {
  // CR LF has to count as one break; taken as two it would put an empty paragraph between "a" and
  // "b".
  EXPECT_EQ(SplitParagraphs("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // The byte 8D followed by a line feed is a soft break: both bytes go and the blank before them
  // stays, so the words remain apart.
  EXPECT_EQ(SplitParagraphs("aaa \x8D\nbbb"), std::vector<std::string>{"aaa bbb"});
  // The round trip holds for texts whose breaks are CR LF, because that is what joining writes.
  // "a\r\n" also shows that a final break survives, as an empty last paragraph.
  for (std::string text : {"", "a", "a\r\n", "\r\n\r\nx\r\ny"}) {
    EXPECT_EQ(JoinParagraphs(SplitParagraphs(text)), text);
  }
}

class MemoEditorTest : public ::testing::Test {
 protected:
  // A window of rows 17-19, columns 2-11: 3 lines of 10 columns.
  MemoResult Edit(std::string_view text, MemoOptions options = {}) {
    return MemoEdit(con_, text, 17, 2, 19, 11, options);
  }
  std::vector<std::string> Window() const {
    std::vector<std::string> rows;
    for (int r = 17; r <= 19; ++r) rows.push_back(term_.frame().TextAt(r, 2, 10));
    return rows;
  }
  // Type a text and save with Ctrl-W.
  void TypeAndSave(std::string_view utf8) { term_.Type(utf8).Key(keys::kCtrlW); }

  VirtualClock clock_{Date::FromYmd(2026, 6, 15)};
  term::HeadlessTerminal term_{clock_};
  Console con_{term_, clock_};
};

TEST_F(MemoEditorTest, ShowsTheTextWrappedAndScrollsToTheCursor) {
  term_.Then([&] {
    EXPECT_EQ(Window(), (std::vector<std::string>{"The quick ", "brown fox ", "jumps over"}));
    EXPECT_TRUE(term_.cursor().visible);
    EXPECT_EQ(term_.cursor().row, 17);
    EXPECT_EQ(term_.cursor().col, 2);
  });
  // Three Downs reach the fourth wrapped line, one more than the window holds, so the text scrolls
  // by one and the cursor stays on the bottom row, 19.
  term_.Nav(keys::kDown).Nav(keys::kDown).Nav(keys::kDown).Then([&] {
    EXPECT_EQ(Window(), (std::vector<std::string>{"brown fox ", "jumps over", "the lazy  "}));
    EXPECT_EQ(term_.cursor().row, 19);
  });
  term_.Key(keys::kEscape);
  MemoResult r = Edit(kFox);
  EXPECT_FALSE(r.saved);
  EXPECT_EQ(r.exit_key, keys::kEscape);
  EXPECT_FALSE(con_.cursor_visible());
}

TEST_F(MemoEditorTest, TypingWrapsTheParagraphAgain) {
  con_.settings().insert = true;
  // Four Rights put the cursor at offset 4, just before "quick". With "very " inserted, "The very
  // quick" needs 14 columns and "quick brown" needs 11, so each of those words moves to a line of
  // its own.
  term_.Nav(keys::kRight).Nav(keys::kRight).Nav(keys::kRight).Nav(keys::kRight);
  term_.Type("very ").Then([&] {
    EXPECT_EQ(Window(), (std::vector<std::string>{"The very  ", "quick     ", "brown fox "}));
    EXPECT_EQ(term_.cursor().row, 18);  // before "quick", which moved down
    EXPECT_EQ(term_.cursor().col, 2);
  });
  term_.Key(keys::kCtrlW);
  MemoResult r = Edit(kFox);
  EXPECT_TRUE(r.saved);
  EXPECT_EQ(r.text, "The very quick brown fox jumps over the lazy dog");
  EXPECT_EQ(r.exit_key, keys::kCtrlW);
}

TEST_F(MemoEditorTest, OverwriteReplacesAndAppendsAtTheEnd) {
  con_.settings().insert = false;
  // End stands behind "b", where there is nothing to overwrite, so both characters are appended
  // and the line break is kept.
  term_.Nav(keys::kEnd);
  TypeAndSave("!?");
  EXPECT_EQ(Edit("ab\r\ncd").text, "ab!?\r\ncd");
  // At offset 1 the "X" replaces "b"; "Y" and "Z" then find the paragraph's end and are appended.
  term_.Nav(keys::kRight);
  TypeAndSave("XYZ");
  EXPECT_EQ(Edit("ab\r\ncd").text, "aXYZ\r\ncd");
}

TEST_F(MemoEditorTest, CtrlWSavesButTheCtrlEndKeyMoves) {
  con_.settings().insert = true;
  // Ctrl-End: the end of the window's last line; then "X" is typed there.
  term_.Nav(keys::kCtrlEnd).Type("X").Key(keys::kCtrlW);
  MemoResult r = Edit(kFox);
  EXPECT_TRUE(r.saved);
  EXPECT_EQ(r.text, "The quick brown fox jumps overX the lazy dog");

  // F10 bound to a routine that pushes Ctrl-W saves too.
  con_.SetHotKey(keys::kF10, [&](const HotKeyContext&) { con_.PushKey(keys::kCtrlW); });
  // Insert mode is still on from above, so "A" goes in front of "b" instead of replacing it. The
  // pushed Ctrl-W reaches the editor through the console, not through the terminal's queue.
  term_.Type("A").Key(keys::kF10);
  r = Edit("b");
  EXPECT_TRUE(r.saved);
  EXPECT_EQ(r.text, "Ab");
}

TEST_F(MemoEditorTest, EscapeReturnsTheTextAsGiven) {
  term_.Type("lots of typing").Key(keys::kEnter).Key(keys::kEscape);
  // The bare line feeds and the soft break would not survive splitting and joining, so an equal
  // result means the original string came back, not a rebuilt copy.
  const std::string given = "line one\nline two \x8D\nmore";
  MemoResult r = Edit(given);
  EXPECT_FALSE(r.saved);
  EXPECT_EQ(r.text, given);
}

TEST_F(MemoEditorTest, EditingKeys) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Key> keys;
    std::string saved;
  };
  // The two helpers keep navigation keys apart from plain codes, because the loop below feeds them
  // to the terminal through different calls.
  auto nav = [](int code) { return keys::Nav(code); };
  auto key = [](int code) { return Key{code, false}; };
  // Many cases type a mark such as '!' or '_' so that the saved text shows where the cursor stood.
  // For "PgDn keeps the column", Right goes to column 1 and PgDn moves three lines down to "the
  // lazy", giving "t!he". For Ctrl-Home, the five wrapped lines let a three-row window start no
  // lower than the third, so the mark lands before "jumps". Tab from column 1 inserts three blanks
  // to reach column 4.
  const Case cases[] = {
      {"Ctrl-Y deletes the line",
       "one\r\ntwo\r\nthree",
       {nav(keys::kDown), key(keys::kCtrlY)},
       "one\r\nthree"},
      {"Ctrl-Y on a wrapped line",
       kFox,
       {nav(keys::kDown), key(keys::kCtrlY)},
       "The quick jumps over the lazy dog"},
      {"Ctrl-Y on the only line", "alone", {key(keys::kCtrlY), key('x')}, "x"},
      {"Ctrl-Y on the last paragraph", "a\r\nb", {nav(keys::kDown), key(keys::kCtrlY)}, "a"},
      {"Enter splits",
       "abcd",
       {nav(keys::kRight), nav(keys::kRight), key(keys::kEnter)},
       "ab\r\ncd"},
      {"Backspace joins", "ab\r\ncd", {nav(keys::kDown), key(keys::kBackspace)}, "abcd"},
      {"Del joins", "ab\r\ncd", {nav(keys::kEnd), key(keys::kDel)}, "abcd"},
      {"Del deletes", "abcd", {key(keys::kDel), key(keys::kDel)}, "cd"},
      {"Tab to the stop", "abcdef", {nav(keys::kRight), key(keys::kTab)}, "a   bcdef"},
      {"Ctrl-T deletes the word right", "one two three", {key(keys::kCtrlT)}, "two three"},
      {"word right, then word left",
       "one two three",
       {nav(keys::kCtrlRight), nav(keys::kCtrlRight), nav(keys::kCtrlLeft), key('_')},
       "one _two three"},
      {"Ctrl-Z is a word left too",
       "one two",
       {nav(keys::kEnd), key(keys::kCtrlZ), key('_')},
       "one _two"},
      {"Ctrl-B joins the lines up to the blank line",
       "aaa \r\n  bbb\r\nccc\r\n\r\nddd",
       {nav(keys::kDown), key(keys::kCtrlB), key('_')},
       "aaa _bbb ccc\r\n\r\nddd"},
      {"Ctrl-B on a blank line does nothing", "\r\nx", {key(keys::kCtrlB)}, "\r\nx"},
      {"Ctrl-PgDn goes to the end of the text",
       kFox + "\r\nend",
       {nav(keys::kCtrlPgDn), key('!')},
       kFox + "\r\nend!"},
      {"Ctrl-PgUp goes to its start",
       "ab\r\ncd",
       {nav(keys::kCtrlPgDn), nav(keys::kCtrlPgUp), key('!')},
       "!ab\r\ncd"},
      {"Ctrl-Home goes to the top of the window",
       kFox,
       {nav(keys::kPgDn), nav(keys::kCtrlHome), key('!')},
       "The quick brown fox !jumps over the lazy dog"},
      {"PgDn keeps the column",
       kFox,
       {nav(keys::kRight), nav(keys::kPgDn), key('!')},
       "The quick brown fox jumps over t!he lazy dog"},
      {"Up and Down keep the column",
       "abcdef\r\nx\r\nabcdef",
       {nav(keys::kEnd), nav(keys::kDown), nav(keys::kDown), key('!')},
       "abcdef\r\nx\r\nabcdef!"},
      {"Home and End of the line",
       kFox,
       {nav(keys::kDown), nav(keys::kEnd), key('!'), nav(keys::kHome), key('^')},
       "The quick ^brown fox! jumps over the lazy dog"},
      {"Left and Right cross paragraphs",
       "ab\r\ncd",
       {nav(keys::kDown), nav(keys::kLeft), key('!'), nav(keys::kRight), nav(keys::kRight),
        key('^')},
       "ab!\r\nc^d"},
      {"codes outside the key table",
       "ab",
       {key(300), key(-30), key(127), key(9999), key('z')},
       "zab"},
  };
  // The marks must be inserted, not typed over the text, or the expected strings would lose
  // characters.
  con_.settings().insert = true;
  for (const Case& c : cases) {
    for (const Key& k : c.keys) {
      if (k.nav) {
        term_.Nav(k.code);
      } else {
        term_.Key(k.code);
      }
    }
    term_.Key(keys::kCtrlW);
    MemoResult r = Edit(c.text);
    EXPECT_TRUE(r.saved) << c.name;
    EXPECT_EQ(r.text, c.saved) << c.name;
    // A key left over would mean the edit ended early, and it would also leak into the next case.
    EXPECT_EQ(term_.pending(), 0u) << c.name;
  }
}

TEST_F(MemoEditorTest, InsertKeyFlipsTheSharedMode) {
  con_.settings().insert = true;
  term_.Then([&] { EXPECT_EQ(term_.frame().TextAt(0, 60, 3), "Ins"); });
  term_.Key(keys::kIns).Then([&] { EXPECT_EQ(term_.frame().TextAt(0, 60, 3), "   "); });
  // Ins has just switched to overwriting, so "X" replaces the "a". The last check shows that the
  // change outlives the edit, since the flag belongs to the console.
  TypeAndSave("X");
  EXPECT_EQ(Edit("abc").text, "Xbc");
  EXPECT_FALSE(con_.settings().insert);
}

TEST_F(MemoEditorTest, ReadOnlyScrollsAndEndsOnAnyOtherKey) {
  MemoOptions options;
  options.read_only = true;
  term_.Then([&] { EXPECT_FALSE(term_.cursor().visible); });
  // With no cursor to move, each Down scrolls the window by one line. Two of them bring the last
  // of the five lines into view, so the third below changes nothing.
  term_.Nav(keys::kDown).Nav(keys::kDown).Then([&] {
    EXPECT_EQ(Window(), (std::vector<std::string>{"jumps over", "the lazy  ", "dog       "}));
  });
  term_.Nav(keys::kDown).Then([&] { EXPECT_EQ(Window()[0], "jumps over"); });  // the end
  term_.Nav(keys::kCtrlPgUp).Then([&] { EXPECT_EQ(Window()[0], "The quick "); });
  // End and Left count as movement here and do not end the display, unlike the 'x' queued further
  // down. After Ctrl-End the window is at the bottom again.
  term_.Nav(keys::kEnd).Nav(keys::kLeft).Nav(keys::kCtrlEnd).Then([&] {
    EXPECT_EQ(Window()[0], "jumps over");
  });
  term_.Key('x');
  MemoResult r = Edit(kFox, options);
  EXPECT_FALSE(r.saved);
  EXPECT_EQ(r.text, kFox);
  EXPECT_EQ(r.exit_key, 'x');
}

TEST_F(MemoEditorTest, KeyHookIgnoresOrEndsKeys) {
  MemoOptions options;
  std::vector<int> seen;
  // The hook gets each key before the editor acts on it, so 'x' is recorded in the list although
  // it never enters the text. kEdit hands the key on to normal editing.
  options.key_hook = [&](const Key& key) {
    seen.push_back(key.code);
    if (key.code == 'x') return MemoKeyAction::kIgnore;
    if (key.code == keys::kF2) return MemoKeyAction::kSave;
    if (key.code == keys::kF3) return MemoKeyAction::kAbandon;
    return MemoKeyAction::kEdit;
  };
  con_.settings().insert = true;
  term_.Type("axb").Key(keys::kF2);
  MemoResult r = Edit("", options);
  EXPECT_TRUE(r.saved);
  EXPECT_EQ(r.text, "ab");
  EXPECT_EQ(r.exit_key, keys::kF2);
  EXPECT_EQ(seen, (std::vector<int>{'a', 'x', 'b', keys::kF2}));

  // "q" is really typed into the text, but abandoning discards the edit and returns the string
  // that was passed in.
  term_.Type("q").Key(keys::kF3);
  r = Edit("orig", options);
  EXPECT_FALSE(r.saved);
  EXPECT_EQ(r.text, "orig");
}

TEST_F(MemoEditorTest, GivenLineLengthWrapsNarrowerThanTheWindow) {
  MemoOptions options;
  // "aaa bbb" needs seven columns and would fit the ten-column window, so separate lines prove
  // that the given length of five decides the wrapping.
  options.line_length = 5;
  term_.Then([&] {
    EXPECT_EQ(Window(), (std::vector<std::string>{"aaa       ", "bbb       ", "ccc       "}));
  });
  term_.Key(keys::kEscape);
  (void)Edit("aaa bbb ccc", options);
}

TEST_F(MemoEditorTest, LongLinesScrollSideways) {
  MemoOptions options;
  options.line_length = 30;
  // The cut line holds offsets 0-29 and End stops on the last of them. The window then has to
  // begin at offset 20, the "u", which puts the cursor at column 2 + 9 = 11.
  term_.Nav(keys::kEnd).Then([&] {
    EXPECT_EQ(Window()[0], "uvwxyz0123");  // the line is cut at 30: its last is "3"
    EXPECT_EQ(term_.cursor().col, 11);
  });
  term_.Key(keys::kEscape);
  (void)Edit("abcdefghijklmnopqrstuvwxyz012345", options);
}

}  // namespace
}  // namespace tillora::con
