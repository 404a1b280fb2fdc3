/*
 * Reads the text of a PDF back by running pdftotext with -bbox, which lists each page's size and
 * each word's box as markup, then parsing that markup with regular expressions. ReadPdfLines
 * groups words into lines by page and top coordinate, and ReadPdfTextMargins finds how close any
 * word comes to each page edge. The two Expect functions turn these readings into gtest checks;
 * ExpectPrintedLineByLine recovers each line's row from the line pitch and compares it with its
 * index among the source lines.
 */
#include "pdf_lines.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zelmar::windows {

namespace {

QString Unescape(QString text) {
  // &amp; is replaced last so that "&amp;lt;" becomes "&lt;" and not "<".
  return text.replace("&lt;", "<")
      .replace("&gt;", ">")
      .replace("&quot;", "\"")
      .replace("&apos;", "'")
      .replace("&amp;", "&");
}

std::string Words(const std::string& line) {
  // Collapses and trims whitespace so source and printed lines compare word for word.
  return QString::fromStdString(line).simplified().toStdString();
}

// The word boxes of `pdf_path` as pdftotext -bbox writes them.
std::optional<QString> BoundingBoxes(const std::string& pdf_path) {
  QProcess pdftotext;
  // The output file "-" sends the listing to standard output.
  pdftotext.start("pdftotext", {"-bbox", QString::fromStdString(pdf_path), "-"});
  // A start failure or a timeout of 30 s makes waitForFinished return false; a crash or a non-zero
  // exit also gives nullopt.
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitStatus() != QProcess::NormalExit ||
      pdftotext.exitCode() != 0)
    return std::nullopt;
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace

std::optional<PdfTextMargins> ReadPdfTextMargins(const std::string& pdf_path) {
  const std::optional<QString> html = BoundingBoxes(pdf_path);
  if (!html) return std::nullopt;
  // A page element fills captures 1 and 2; a word fills captures 3 to 6.
  static const QRegularExpression kItem(
      R"re(<page width="([^"]*)" height="([^"]*)"|<word xMin="([^"]*)" yMin="([^"]*)" )re"
      R"re(xMax="([^"]*)" yMax="([^"]*)")re");
  constexpr double kFar = std::numeric_limits<double>::max();
  // Each margin starts at the largest double so the first word sets it through std::min.
  PdfTextMargins margins{kFar, kFar, kFar, kFar};
  double width = 0;
  double height = 0;
  bool any = false;
  for (auto match = kItem.globalMatch(*html); match.hasNext();) {
    const QRegularExpressionMatch item = match.next();
    if (item.captured(0).startsWith("<page")) {
      // The latest page size applies to the words that follow, so right and bottom are measured
      // against each word's own page.
      width = item.captured(1).toDouble();
      height = item.captured(2).toDouble();
      continue;
    }
    any = true;
    margins.left = std::min(margins.left, item.captured(3).toDouble());
    margins.top = std::min(margins.top, item.captured(4).toDouble());
    // For example, a page width of 595 and xMax 540 give a right distance of 55 points.
    margins.right = std::min(margins.right, width - item.captured(5).toDouble());
    margins.bottom = std::min(margins.bottom, height - item.captured(6).toDouble());
  }
  // A file without words gives nullopt rather than margins still at the largest double.
  if (!any) return std::nullopt;
  return margins;
}

void ExpectTextMarginsAtLeast(const std::string& pdf_path, double millimeters) {
  // 72 points per inch over 25.4 mm per inch, so 10 mm is about 28.35 points.
  constexpr double kPointsPerMillimeter = 72 / 25.4;
  const std::optional<PdfTextMargins> margins = ReadPdfTextMargins(pdf_path);
  ASSERT_TRUE(margins.has_value()) << "pdftotext could not read " << pdf_path;
  const double least = millimeters * kPointsPerMillimeter;
  EXPECT_GE(margins->left, least);
  EXPECT_GE(margins->top, least);
  EXPECT_GE(margins->right, least);
  EXPECT_GE(margins->bottom, least);
}

std::optional<std::vector<PdfLine>> ReadPdfLines(const std::string& pdf_path) {
  const std::optional<QString> boxes = BoundingBoxes(pdf_path);
  if (!boxes) return std::nullopt;
  const QString& html = *boxes;

  static const QRegularExpression kItem(
      R"re(<page\b|<word xMin="[^"]*" yMin="([^"]*)"[^>]*>([^<]*)</word>)re");
  std::vector<PdfLine> lines;
  // Starts at -1 so the first page element makes it page 0.
  int page = -1;
  for (auto match = kItem.globalMatch(html); match.hasNext();) {
    const QRegularExpressionMatch item = match.next();
    if (item.captured(0).startsWith("<page")) {
      ++page;
      continue;
    }
    const double top = item.captured(1).toDouble();
    const std::string word = Unescape(item.captured(2)).toStdString();
    // A new line starts for the first word, on a new page, or when the top differs by more than 1
    // point; tops 100.0 and 100.4 join, while 100 and 114 split.
    if (lines.empty() || lines.back().page != page || std::abs(lines.back().top - top) > 1.0) {
      lines.push_back({page, top, word});
    } else {
      lines.back().text += " " + word;
    }
  }
  return lines;
}

void ExpectPrintedLineByLine(const std::vector<PdfLine>& printed,
                             const std::vector<std::string>& source) {
  // Blank source lines print nothing, so printed line k pairs with the k-th non-blank index.
  std::vector<int> indexes;
  for (int i = 0; i < static_cast<int>(source.size()); ++i)
    if (!Words(source[i]).empty()) indexes.push_back(i);
  ASSERT_EQ(printed.size(), indexes.size());
  ASSERT_FALSE(indexes.empty());
  ASSERT_EQ(indexes.front(), 0);

  // The pitch is the smallest gap between neighbouring lines on one page, which is one line
  // height, since blank lines only widen gaps by whole lines.
  double pitch = std::numeric_limits<double>::max();
  for (std::size_t k = 1; k < printed.size(); ++k)
    if (printed[k].page == printed[k - 1].page)
      pitch = std::min(pitch, printed[k].top - printed[k - 1].top);
  ASSERT_GT(pitch, 0.0);
  const auto row = [&](const PdfLine& line) {
    // The first page's first top is the origin on every page; for example, a top of 98 with origin
    // 56 and pitch 14 gives row 3.
    return static_cast<int>(std::lround((line.top - printed.front().top) / pitch));
  };
  // Rows per page, from the first line of the second page.
  int per_page = 0;
  for (std::size_t k = 0; k < printed.size() && per_page == 0; ++k)
    if (printed[k].page == 1) per_page = indexes[k] - row(printed[k]);

  for (std::size_t k = 0; k < printed.size(); ++k) {
    SCOPED_TRACE("printed line " + std::to_string(k) + ": " + printed[k].text);
    // The expected source index is page times rows per page, plus the row within the page.
    EXPECT_EQ(printed[k].page * per_page + row(printed[k]), indexes[k]);
    EXPECT_EQ(printed[k].text, Words(source[indexes[k]]));
  }
}

}  // namespace zelmar::windows
