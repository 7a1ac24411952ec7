// The manual as it ships: an RTF document whose groups all close, and whose
// contents list each section once, in the order the sections come.

#include <QFile>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace stw::test {
namespace {

std::string Manual() {
  QFile file(QStringLiteral(STW_SOURCE_DIR "/data/STW.WRI"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

TEST(ManualTest, IsOneBalancedDocument) {
  const std::string rtf = Manual();
  ASSERT_FALSE(rtf.empty()) << "data/STW.WRI was not found";
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      ++i;  // an escaped brace or backslash is text
      continue;
    }
    if (rtf[i] == '{') ++depth;
    if (rtf[i] == '}' && --depth == 0) {
      EXPECT_EQ(rtf.find_first_not_of("\r\n", i + 1), std::string::npos) << "text after the document's end";
    }
    ASSERT_GE(depth, 0) << "a group closes that never opened, at byte " << i;
  }
  EXPECT_EQ(depth, 0);
  // Every table row that opens is ended.
  std::size_t rows = 0, ends = 0;
  for (std::size_t at = rtf.find("\\trowd"); at != std::string::npos; at = rtf.find("\\trowd", at + 1)) ++rows;
  for (std::size_t at = rtf.find("\\row\r"); at != std::string::npos; at = rtf.find("\\row\r", at + 1)) ++ends;
  EXPECT_EQ(rows, ends);
}

TEST(ManualTest, ContentsListEachSectionOnceInOrder) {
  const std::string rtf = Manual();
  ASSERT_FALSE(rtf.empty());
  auto all = [&rtf](const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), pattern); it != std::sregex_iterator(); ++it)
      found.push_back((*it)[1]);
    return found;
  };
  const std::vector<std::string> contents = all(std::regex(R"(\\bullet\\tab (\d+\. [^\\]+)\\par)"));
  const std::vector<std::string> headings = all(std::regex(R"(\\fs36\\b (\d+\. [^}]+)\})"));
  ASSERT_FALSE(headings.empty());
  EXPECT_EQ(contents, headings);
}

}  // namespace
}  // namespace stw::test
