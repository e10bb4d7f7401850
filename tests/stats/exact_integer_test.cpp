/*
 * Checks whole-number arithmetic wider than the built-in types, and above all that nearest_double
 * rounds a quotient just once. Fixed tables cover ties, near ties and very wide operands, with
 * parsed turning their decimal strings into integers. A seeded random run then compares narrow
 * quotients with hardware division and widens the same quotients by common factors and shifts,
 * which must not disturb the rounding.
 */
#include "stats/exact_integer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string_view>

namespace hakohige {
namespace {

// Takes the sign off, then builds the magnitude digit by digit: "-12" goes 1, then 1 * 10 + 2 =
// 12, and is negated at the end. The text must not be empty, as front() needs a character, and
// characters other than digits are not rejected. It relies on the multiplication and addition
// under test, so a fault there also shows in the quotient tables.
ExactInteger parsed(std::string_view text) {
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  ExactInteger v;
  for (const char c : text) v = v * 10 + (c - '0');
  return negative ? -v : v;
}

TEST(ExactInteger, ArithmeticAndDigits) {
  const ExactInteger big = ExactInteger::power_of_ten(76);
  EXPECT_EQ(big.digits(), "1" + std::string(76, '0'));
  // Taking 1 from a power of ten borrows through the whole number.
  EXPECT_EQ((big - 1).digits(), std::string(76, '9'));
  EXPECT_EQ(parsed("-123456789012345678901234567890") * -3, parsed("370370367037037036703703703670"));
  EXPECT_EQ(ExactInteger(-7) * ExactInteger(6), ExactInteger(-42));
  EXPECT_LT(ExactInteger(-1), ExactInteger(0));
  // Among negatives the order of magnitudes turns round: the 24-digit number is below the 23-digit
  // one.
  EXPECT_LT(parsed("-100000000000000000000000"), parsed("-99999999999999999999999"));
  EXPECT_GT(big, big - 1);
  EXPECT_EQ(ExactInteger(0).digits(), "0");
  EXPECT_EQ(ExactInteger(1'000'000'000).digits(), "1000000000");
  // 10^76 lies between 2^252 and 2^253, so it needs 253 bits.
  EXPECT_EQ(big.bit_length(), 253);
  EXPECT_EQ(ExactInteger(5).bit_length(), 3);

  // The divisor is 7 * 10^21, so the quotient is that of 10^55 by 7. That leaves 3, which scaled
  // back and with the added 5 gives the remainder 3 * 10^21 + 5.
  const Division d = divide(big + 5, ExactInteger(7) * parsed("1000000000000000000000"));
  EXPECT_EQ(d.quotient.digits(), "1428571428571428571428571428571428571428571428571428571");
  EXPECT_EQ(d.remainder.digits(), "3000000000000000000005");
}

// The expected doubles are float(Fraction(numerator, denominator)) in
// Python, which rounds the exact quotient once.
TEST(ExactInteger, NearestDoubleOfWideQuotients) {
  struct Case {
    const char* numerator;
    const char* denominator;
    double nearest;
  };
  // Hexadecimal literals state each double bit for bit. At 2^53 neighbouring doubles are 2 apart,
  // so a last digit of 2 there means 2^53 + 4. The cases a hair off the tie differ from it by 1 in
  // the numerator, so a remainder dropped before rounding would give the wrong neighbour.
  const Case cases[] = {
      {"9007199254740993", "1", 0x1.0000000000000p+53},  // a tie: to the even 2^53
      {"9007199254740995", "1", 0x1.0000000000002p+53},  // a tie: to the even 2^53 + 4
      {"90071992547409930000000000000000000000000000000000000000", "10000000000000000000000000000000000000000", 0x1.0000000000000p+53},  // the same tie over a wide denominator
      {"180143985094819860000000000000000000000000000000000000001", "20000000000000000000000000000000000000000", 0x1.0000000000001p+53},  // a hair above the tie
      {"180143985094819859999999999999999999999999999999999999999", "20000000000000000000000000000000000000000", 0x1.0000000000000p+53},  // a hair below it
      {"1", "3", 0x1.5555555555555p-2},
      {"-2", "3", -0x1.5555555555555p-1},
      {"10000000000000000000000000000000000000000000000000000000000000000000000000000", "3", 0x1.d7a66341776c8p+250},
      {"1", "10000000000000000000000000000000000000000000000000000000000000000000000000000", 0x1.7288e1271f513p-253},
      {"99999999999999999999999999999999999999", "100000000000000000000000000000000000001", 0x1.0000000000000p+0},
      {"-1000000000000000000000000000000000000000000000000000000000000000000000000007", "100000000000000000000000000000000000000", -0x1.e17b84357691bp+122},
      {"4925250774549309901534880012517951725634967408808180833493536675530715221437151326426783281860614455100828498788351", "1", 0x1.0000000000000p+381},  // the widest numerator: rounds up to 2^381
      {"1", "4925250774549309901534880012517951725634967408808180833493536675530715221437151326426783281860614455100828498788351", 0x1.0000000000000p-381},
      {"3000000000000000000000000000000000000000000000000000000000000000000000000001", "699999999999999999999999999999999999999999999999999999999999999999999999997", 0x1.1249249249249p+2},
      {"9007199254740993500000000000000000000000000000000000000000000000000000000000", "1000000000000000000000000000000000000000000000000000000000000", 0x1.0000000000001p+53},  // a tie on the decimals, broken by the half
      {"4715229195320645367077", "5129419146761313243384398983305057895", 0x1.08f4d4c1dbe70p-50},
      {"186984986359500410532306544807936719324077625330329867", "393423910417", 0x1.5d2d80615b40ep+138},
      {"872138705214626459579107339619768058203906818637415188666920892838868846214748731661305524604804723574245", "2456336776324603189887726528254051910282323570135348724019941034399", 0x1.0b1d6c5ba0a55p+128},
      {"1647369480532052097960680771114762665945153885655644265858524541919832564664778713817389", "3354840131", 0x1.0f68117253d3cp+258},
      {"-18611586444874877356449247747830628743937797148659461020699682671274375007756625767805110369569521807", "26113120674804690996775293796620299530556097318918776933974445056820975897062303", -0x1.3518d95005127p+69},
      {"608225643401693683306670683770220950913982998904737176736130781090396441922518791990763453017714565173", "30009501561946410372434121051", 0x1.6f13aa9e2b3f4p+243},
      {"-1528430245813236219928780027672382989279195011370062626638316161611436032317609829", "201141448827112333614867231760917360146481548823618570963384071031", -0x1.aff0d90838b20p+52},
      {"-217801637725103", "50235231268999907561677285892736819550494324409960753362685586789407251", -0x1.b3718e05574cep-188},
      {"-42422917965395715957728949667", "45660819942803600257875829732998994122441316381007856867055249691755", -0x1.43bd6a4fe5015p-130},
      {"2785947503205189557334119782992175130348351141292824749787736379", "4598142836007541881", 0x1.b2b3917dacf40p+148},
      {"811495963092244865335", "1944709794032620834860926413464874462511690854309674671873934289943872006869027563828785805", 0x1.70a36b98fa6cep-231},
      {"811429777962050890360645789978774788237487066156171235435369306177677498736516608875258354815", "4626782787544378639236319498234945829621", 0x1.d4bd970bbf715p+176},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.numerator << " / " << c.denominator);
    EXPECT_EQ(nearest_double(parsed(c.numerator), parsed(c.denominator)), c.nearest);
    // Negating both sides leaves the quotient as it was, so the sign must come from the two
    // together.
    EXPECT_EQ(nearest_double(-parsed(c.numerator), -parsed(c.denominator)), c.nearest);
  }
  EXPECT_EQ(nearest_double(0, -5), 0);
  // The comparison above would accept -0.0 as equal to 0, so the sign bit is checked by itself.
  EXPECT_FALSE(std::signbit(nearest_double(0, -5)));
}

// Quotients of integers below 2^53 are divisions of exact doubles, which
// IEEE arithmetic rounds correctly; a common factor or a power of two of
// any width changes nothing.
TEST(ExactInteger, NearestDoubleAgreesWithTheHardwareDivision) {
  // The fixed seed makes each run try the same cases.
  std::mt19937_64 random(22);
  for (int i = 0; i < 20000; ++i) {
    // Drawing the width first, from 1 to 53 bits, spreads the operands over all sizes; drawing the
    // numbers directly would make nearly all of them long. The shift below stays between 11 and
    // 63, never the undefined 64.
    const auto bits = [&random] { return static_cast<int>(random() % 53) + 1; };
    const auto a = static_cast<std::int64_t>(random() >> (64 - bits()));
    // Setting the lowest bit keeps the divisor from being zero and still below 2^53.
    const auto b = static_cast<std::int64_t>(random() >> (64 - bits())) | 1;
    const std::int64_t sign = (random() & 1) != 0 ? -1 : 1;
    const double expected = static_cast<double>(sign * a) / static_cast<double>(b);
    ExactInteger factor = 1;
    // The shift binds before the OR, so each factor is an odd number of at most 31 bits. Up to six
    // are multiplied together, and with none the factor stays 1.
    for (int limbs = static_cast<int>(random() % 7); limbs > 0; --limbs) factor = factor * static_cast<std::int64_t>(random() >> 33 | 1);
    const int shift = static_cast<int>(random() % 100);
    // The trace holds the operands, so a failing case can be repeated by itself.
    SCOPED_TRACE(::testing::Message() << sign * a << " / " << b << " × " << factor.digits() << ", 2^" << shift);
    ASSERT_EQ(nearest_double(ExactInteger(sign * a), ExactInteger(b)), expected);
    ASSERT_EQ(nearest_double(factor * (sign * a), factor * b), expected);
    // The magnitude has lost its sign, hence the absolute value in the expected result. Scaling
    // that by up to 2^99 is exact, as it stays well within the range of a double.
    ASSERT_EQ(nearest_double(ExactInteger(sign * a).magnitude().shifted_left(shift), b),
              std::ldexp(std::fabs(expected), shift));
  }
}

}  // namespace
}  // namespace hakohige
