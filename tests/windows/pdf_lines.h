// Reading printed lines back from a PDF with pdftotext (poppler-utils).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelmar::windows {

// One printed line: its page (0-based), the top of its words in points,
// and its words joined by single blanks.
struct PdfLine {
  int page = 0;
  double top = 0;
  std::string text;
};

// The lines of `pdf_path` in reading order, or nullopt when pdftotext is
// missing or fails.
std::optional<std::vector<PdfLine>> ReadPdfLines(const std::string& pdf_path);

// Where the text stands on the pages, in points from each edge of the
// page: the least distance any word keeps from that edge on any page.
struct PdfTextMargins {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// The text margins of `pdf_path`, or nullopt when pdftotext is missing or
// fails, or the file holds no words.
std::optional<PdfTextMargins> ReadPdfTextMargins(const std::string& pdf_path);

// Expects every word of `pdf_path` at least `millimeters` from every edge
// of its page.
void ExpectTextMarginsAtLeast(const std::string& pdf_path, double millimeters);

// Expects `printed` to be `source` printed one source line per printed line:
// every non-blank source line in order with its words, each at the place
// its index gives (blank lines keep their place), with pages that break
// after the same number of lines. The first source line must not be blank.
void ExpectPrintedLineByLine(const std::vector<PdfLine>& printed,
                             const std::vector<std::string>& source);

}  // namespace zelmar::windows
