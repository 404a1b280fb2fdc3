/*
 * Tests the helpers that read and edit INI-style profile text. FindProfileValue looks up a key
 * inside a named section. SetProfileValue returns a new text with one key set. StorableInProfile
 * decides whether a section, key and value would read back exactly as written. FirstCharacters
 * cuts text to a number of UTF-8 characters. The cases pin down letter case, trimming, Windows
 * line ends, a byte-order mark and where new keys and sections are placed.
 */
#include "settings/profile_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zelmar::settings {
namespace {

// Builds long inputs for the FirstCharacters cases; a count of zero or less gives an empty string.
std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(FindProfileValueTest, MatchesNamesWithoutCaseAndTrimsTheValue) {
  const std::string text =
      "Stray=0\n"
      "[Main_form]\n"
      "; a comment\n"
      "  Form_Left  =  120 \t\n"
      "File_dest=C:\\out\\a=b\n"
      "Empty=\n"
      "[Program_Settings]\n"
      "Form_Top=7\n";
  // Section and key names match without regard to letter case, and the padded value "  120 \t"
  // comes back trimmed to "120".
  EXPECT_EQ(FindProfileValue(text, "main_form", "FORM_LEFT"), "120");
  // Spaces around the requested section name are ignored as well.
  EXPECT_EQ(FindProfileValue(text, " Main_form ", "form_left"), "120");
  // Only the first '=' splits a line, so the value keeps its own "a=b".
  EXPECT_EQ(FindProfileValue(text, "Main_form", "File_dest"), "C:\\out\\a=b");
  // A key with nothing after '=' is found as an empty string, which differs from nullopt for a key
  // that is absent.
  EXPECT_EQ(FindProfileValue(text, "Main_form", "Empty"), "");
  // The search of a section stops at the next header, so a key from a later section is not found.
  EXPECT_EQ(FindProfileValue(text, "Main_form", "Form_Top"), std::nullopt);
  EXPECT_EQ(FindProfileValue(text, "Program_Settings", "Form_Top"), "7");
  // A key before the first header belongs to no section.
  EXPECT_EQ(FindProfileValue(text, "Main_form", "Stray"), std::nullopt);
  EXPECT_EQ(FindProfileValue(text, "Other", "Form_Left"), std::nullopt);
  EXPECT_EQ(FindProfileValue("", "Main_form", "Form_Left"), std::nullopt);
}

TEST(FindProfileValueTest, ReadsWindowsLineEndsAndAByteOrderMark) {
  // The byte-order mark before the first header and the "\r" of each line end must not become part
  // of a name or a value.
  const std::string text = "\xEF\xBB\xBF[Main_form]\r\nForm_Left=120\r\nForm_Top=7\r\n";
  EXPECT_EQ(FindProfileValue(text, "Main_form", "Form_Left"), "120");
  EXPECT_EQ(FindProfileValue(text, "Main_form", "Form_Top"), "7");
}

TEST(FindProfileValueTest, TheFirstSectionOfANameCounts) {
  // "S" and "s" match the same name, but only the first such section is searched; a key found only
  // in the later one is absent.
  const std::string text = "[S]\nA=1\n[s]\nA=2\nB=3\n";
  EXPECT_EQ(FindProfileValue(text, "S", "A"), "1");
  EXPECT_EQ(FindProfileValue(text, "S", "B"), std::nullopt);
  // Setting a value also targets the first matching section: B=4 is appended after A=1, and the
  // later B=3 stays as it was.
  EXPECT_EQ(SetProfileValue(text, "s", "B", "4"), "[S]\nA=1\nB=4\n[s]\nA=2\nB=3\n");
}

TEST(SetProfileValueTest, PlacesKeysAndSections) {
  struct Case {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  };
  // A replaced key takes the caller's spelling ("a=9"). A new key goes after the section's last
  // key, before any blank lines. A missing section is appended at the end, after a line end is
  // added to an unterminated last line. Line ends follow the style of the text, line by line.
  const Case cases[] = {
      {"new text", "", "Main_form", "Form_Left", "120", "[Main_form]\nForm_Left=120\n"},
      {"replaced in its place", "[S]\nA=1\nB=2\n", "s", "a", "9", "[S]\na=9\nB=2\n"},
      {"value kept as given", "[S]\nA=1\n", "S", "A", "  x ", "[S]\nA=  x \n"},
      {"new key ends its section", "[S]\nA=1\n\n[T]\nB=2\n", "S", "C", "3",
       "[S]\nA=1\nC=3\n\n[T]\nB=2\n"},
      {"new key in an empty section", "[S]\n[T]\n", "S", "A", "1", "[S]\nA=1\n[T]\n"},
      {"new key in the last section", "[S]\nA=1\n\n", "S", "B", "2", "[S]\nA=1\nB=2\n\n"},
      {"new section at the end", "[S]\nA=1", "T", "B", "2", "[S]\nA=1\n[T]\nB=2\n"},
      {"other lines kept", "; note\n[S]\n# x\nA=1\n", "S", "A", "2", "; note\n[S]\n# x\nA=2\n"},
      {"windows line ends", "[S]\r\nA=1\r\n", "S", "B", "2", "[S]\r\nA=1\r\nB=2\r\n"},
      {"windows line ends, new section", "[S]\r\nA=1\r\n", "T", "A", "1",
       "[S]\r\nA=1\r\n[T]\r\nA=1\r\n"},
      {"line ends kept per line", "[S]\nA=1\r\nB=2\n", "S", "A", "3", "[S]\nA=3\r\nB=2\n"},
      {"byte-order mark kept", "\xEF\xBB\xBF[S]\nA=1\n", "S", "A", "2", "\xEF\xBB\xBF[S]\nA=2\n"},
  };
  for (const Case& c : cases) {
    // The case name is streamed so that a failure shows which case broke.
    EXPECT_EQ(SetProfileValue(c.before, c.section, c.key, c.value), c.after) << c.name;
  }
}

TEST(StorableInProfileTest, RefusesWhatWouldNotReadBackAsWritten) {
  // Non-ASCII text, '=' and brackets inside a value are fine, because only the first '=' splits a
  // line.
  EXPECT_TRUE(StorableInProfile("Main_form", "File_dest", "/home/u/Документы/a=b [c]"));
  // A line break, a carriage return or a NUL byte in a value would split or cut the line when it
  // is read back.
  EXPECT_FALSE(StorableInProfile("Main_form", "K", "two\nlines"));
  EXPECT_FALSE(StorableInProfile("Main_form", "K", "a\rb"));
  EXPECT_FALSE(StorableInProfile("Main_form", "K", std::string("a\0b", 3)));
  // A ']' in a section name, a '=' in a key, or a key that starts with '[' after spaces would be
  // read back as a header or a different key.
  EXPECT_FALSE(StorableInProfile("Main]form", "K", "v"));
  EXPECT_FALSE(StorableInProfile("Main_form", "K=L", "v"));
  EXPECT_FALSE(StorableInProfile("Main_form", " [K", "v"));
}

TEST(FirstCharactersTest, CountsUtf8CharactersAndNeverCutsASequence) {
  const std::string cyrillic = Repeat("я", 300);
  // The count is in characters, not bytes: 254 two-byte characters make 508 bytes.
  EXPECT_EQ(FirstCharacters(cyrillic, 254), Repeat("я", 254));
  EXPECT_EQ(FirstCharacters(Repeat("a", 300), 254).size(), 254u);
  EXPECT_EQ(FirstCharacters("ab", 254), "ab");
  // The characters take 1, 2, 3 and 4 bytes, so a count of four keeps 10 bytes and drops "b".
  EXPECT_EQ(FirstCharacters("aя€😀b", 4), "aя€😀");
  // Bytes that start no valid sequence count one each.
  EXPECT_EQ(FirstCharacters("\xD1"
                            "a\xFF"
                            "bc",
                            3),
            "\xD1"
            "a\xFF");
  // An incomplete sequence at the end counts byte by byte, so the third character is its lead byte
  // alone.
  EXPECT_EQ(FirstCharacters("ab\xE2\x82", 3), "ab\xE2");
}

}  // namespace
}  // namespace zelmar::settings
