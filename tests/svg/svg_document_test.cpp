// What the SVG text holds of a workbook's own texts and of positions.
#include "svg/svg_document.h"

#include <gtest/gtest.h>

namespace hakohige::svg {
namespace {

TEST(SvgDocument, TextsFromAWorkbookStayWellFormed) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : std::vector<Case>{
           {"１組", "１組"},
           {"A&B <組> \"x\"", "A&amp;B &lt;組&gt; &quot;x&quot;"},
           {std::string("a\x01" "b\x1f" "c\td", 8), "abc\td"},      // XML cannot hold C0 controls
           {"\xEF\xBF\xBE" "x", "x"},                                // nor U+FFFE
           {"bad\xC3(", "bad\xEF\xBF\xBD("},                         // a cut sequence
           {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an encoded surrogate
       }) {
    EXPECT_EQ(escaped(c.in), c.out) << c.in;
  }
}

TEST(SvgDocument, NumbersAndPixelSpans) {
  EXPECT_EQ(number(12), "12");
  EXPECT_EQ(number(16.333333), "16.333");
  EXPECT_EQ(number(-0.0001), "0");
  EXPECT_EQ(number(1057.5), "1057.5");
  EXPECT_EQ(number(-3), "-3");
  EXPECT_EQ(number(-0.0), "0");
  EXPECT_EQ(number(2.9999), "3");
  EXPECT_EQ(number(-7.25), "-7.25");
  EXPECT_EQ(number(4e9), "4000000000");
  EXPECT_EQ(colour(Colour::rgb(0x0a, 0x80, 0xff)), "#0a80ff");
  // Pixels whose centre lies above low and at or below high, either order.
  EXPECT_EQ(covered(10.5, 11.5).first, 11);
  EXPECT_EQ(covered(11.5, 10.5).last, 12);
  EXPECT_TRUE(covered(10.2, 10.4).empty());
}

// The fills as paths: each run of one colour one path, in the order
// written, anything else written (a rect too) ending the run; empty fills
// left out.
TEST(SvgDocument, FillsOfOneColourInARowMakeOnePath) {
  Document doc(10, 10, Fills::Paths);
  doc.fill(0, 0, 10, 1, "#000000");
  doc.fill(0, 9, 10, 1, "#000000");
  doc.fill(2, 2, 0, 5, "#000000");
  doc.fill(Span{1, 3}, Span{1, 4}, "#ffffff");
  doc.fill(3, 3, 1, 1, "#000000");
  doc.out() += "<text>a</text>\n";
  doc.fill(4, 4, 2, 2, "#000000");
  doc.rect(5, 5, 1, 1, "#000000");
  const std::string text = doc.finish();
  EXPECT_EQ(text.substr(text.find("\n", text.find("<svg")) + 1),
            "<path d=\"M0 0h10v1h-10zM0 9h10v1h-10z\" fill=\"#000000\"/>\n"
            "<path d=\"M1 1h2v3h-2z\" fill=\"#ffffff\"/>\n"
            "<path d=\"M3 3h1v1h-1z\" fill=\"#000000\"/>\n"
            "<text>a</text>\n"
            "<path d=\"M4 4h2v2h-2z\" fill=\"#000000\"/>\n"
            "<rect x=\"5\" y=\"5\" width=\"1\" height=\"1\" fill=\"#000000\"/>\n"
            "</svg>\n");
  Document rects(10, 10);
  rects.fill(0, 0, 10, 1, "#000000");
  EXPECT_NE(rects.finish().find("<rect x=\"0\" y=\"0\" width=\"10\" height=\"1\" fill=\"#000000\"/>"), std::string::npos);
}

}  // namespace
}  // namespace hakohige::svg
