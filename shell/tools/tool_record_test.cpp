// Byte layout of tool header and command lines, and password digests.
#include "shell/tools/tool_record.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

TEST(ToolRecord, HeaderLineBytes) {
  // 0x10 | 1 gives the flags byte 0x11. Its low two bits are 1, which memoryMode() reads back as
  // KeepRefresh.
  ToolHeader h{"Copy it", static_cast<uint8_t>(kRunForAllTagged | 1)};
  std::string line = encodeHeaderLine(h);
  ASSERT_EQ(line.size(), kToolHeaderLength + 2);
  EXPECT_EQ(line.substr(0, 3), std::string(" T\xFE"));
  EXPECT_EQ(line.substr(3, 14), "Copy it       ");
  EXPECT_EQ(line[17], ',');
  EXPECT_EQ(static_cast<uint8_t>(line[18]), 0x11);
  EXPECT_EQ(line.substr(19), "\r\n");

  auto back = decodeHeaderLine(line);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "Copy it");
  EXPECT_EQ(back->memoryMode(), MemoryMode::KeepRefresh);

  // A deleted header must still be recognised as the start of a record, so that readers stop
  // there, but it no longer decodes to a tool.
  line[1] = ' ';  // deleted
  EXPECT_TRUE(isHeaderLine(line));
  EXPECT_FALSE(decodeHeaderLine(line));
  EXPECT_FALSE(decodeHeaderLine(" T\xFE" "short"));
}

TEST(ToolRecord, CommandLineRoundTripsAtFullLength) {
  ToolLine l{kConditionBase | kPauseAfter, '#', std::string(132, 'x')};
  std::string line = encodeCommandLine(l);
  // Three prefix bytes, 132 characters of text and CR LF make 137 bytes. The text is at its limit,
  // so nothing may be cut.
  EXPECT_EQ(line.size(), 3 + 132 + 2u);
  auto back = decodeCommandLine(line);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->text, l.text);
  EXPECT_EQ(back->condition, 0x21);

  ToolLine spaces{kConditionBase, 'M', "hello   "};
  EXPECT_EQ(encodeCommandLine(spaces), std::string(" M\xFEhello\r\n"));
}

TEST(ToolRecord, ConditionByteNeverACarriageReturn) {
  for (int c = 0; c < 0x80; ++c) {
    // Clearing bit 5 first shows that the encoder sets it. 0x0D, a CR, comes out as 0x2D.
    ToolLine l{static_cast<uint8_t>(c & ~kConditionBase), '#', "x"};
    EXPECT_NE(encodeCommandLine(l)[0], '\r');
  }
}

TEST(ToolRecord, PasswordLinesAreNeverWrittenInClear) {
  ToolLine clear{kConditionBase, 'P', "secret"};
  std::string line = encodeCommandLine(clear);
  EXPECT_EQ(line.find("secret"), std::string::npos);
  auto back = decodeCommandLine(line);
  ASSERT_TRUE(back);
  EXPECT_TRUE(isDigestText(back->text));
  // Case and trailing spaces are removed before hashing, so this spelling gives the digest of
  // "secret".
  EXPECT_TRUE(passwordMatches(back->text, "SECRET  "));
  EXPECT_FALSE(passwordMatches(back->text, "secrets"));
  // Written again, a digest stays the same digest.
  EXPECT_EQ(encodeCommandLine(*back), line);
}

TEST(ToolRecord, ClearPasswordsFromOlderFilesStillMatch) {
  // The stored text is not a digest, so it is hashed at comparison time, with its trailing spaces
  // dropped.
  EXPECT_TRUE(passwordMatches("Open Sesame  ", "open sesame"));
  EXPECT_FALSE(passwordMatches("Open Sesame", "open"));
}

TEST(ToolRecord, DigestOfKnownValue) {
  // SHA-256 of "ABC".
  EXPECT_EQ(passwordDigestText("abc").substr(1),
            "b5d4045c3f466fa91fe2cc6abe79232a1a57cdf104f7a26e716e0a1e2789df78");
}

TEST(ToolRecord, SystemToolNames) {
  EXPECT_TRUE(isSystemToolName("sys_edit"));
  EXPECT_TRUE(isSystemToolName("SYS_"));
  // The underscore belongs to the prefix, so three characters are not enough.
  EXPECT_FALSE(isSystemToolName("SYS"));
  EXPECT_FALSE(isSystemToolName("MYSYS_X"));
}

}  // namespace
}  // namespace tools
