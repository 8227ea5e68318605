// The property bag: reading with a default and converting to the field's type, writing
// that leaves out a value equal to its default, and the text form of the in-memory bag.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "common/Numeric.h"
#include "common/PropertyBag.h"

namespace qbx {
namespace {

// Gives each case a fresh bag with one entry under "Key", so that no value stored by an earlier
// case can be read by mistake.
MemoryPropertyBag BagWith(const Variant& v) {
  MemoryPropertyBag bag;
  bag.Store("Key", v);
  return bag;
}

TEST(PropertyBagRead, MissingKeysGiveTheDefault) {
  MemoryPropertyBag bag;
  // An unrelated entry makes the lookup fail by its key and not just because the bag is empty.
  bag.Store("Other", Variant::I4(9));
  EXPECT_EQ(ReadI2(bag, "Key", -7), -7);
  EXPECT_EQ(ReadI4(bag, "Key", 100), 100);
  EXPECT_EQ(ReadR8(bag, "Key", 2.5), 2.5);
  EXPECT_EQ(ReadBool(bag, "Key", VTrue), VTrue);
  EXPECT_EQ(ReadI4(bag, "key", 1), 1);  // keys are compared exactly
}

TEST(PropertyBagRead, WholeNumbersRoundTiesToEven) {
  struct Case {
    double stored;
    std::int32_t read;
  };
  const Case cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {0.5, 0},
      {2.4999, 2},
      {-2147483648.0, -2147483648},
      {2147483647.0, 2147483647},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadI4(BagWith(Variant::R8(c.stored)), "Key", 0), c.read) << c.stored;
  }
  // The tie goes down to the even 32766 and so stays in range; 32767.5 would go up to 32768 and
  // throw.
  EXPECT_EQ(ReadI2(BagWith(Variant::R8(32766.5)), "Key", 0), 32766);
  EXPECT_EQ(ReadI2(BagWith(Variant::I4(-32768)), "Key", 0), -32768);
  EXPECT_EQ(ReadI4(BagWith(Variant::I2(-5)), "Key", 0), -5);
  // True counts as -1 when read as a number, not as 1.
  EXPECT_EQ(ReadI4(BagWith(Variant::Bool(VTrue)), "Key", 0), -1);
  EXPECT_EQ(ReadR8(BagWith(Variant::I4(7)), "Key", 0), 7.0);
}

// The range is checked on the rounded number, not on the stored one: 2147483647.5 ties to the even
// 2147483648, one past the limit. NaN and the infinities count as overflow as well, and the
// default is not used in place of a value that does not fit.
TEST(PropertyBagRead, OutOfRangeValuesThrowOverflow) {
  // True only for an Overflow: a read that returns, or a ControlError of another kind, gives false
  // and fails the expectation.
  const auto overflows_i4 = [](const Variant& v) {
    try {
      (void)ReadI4(BagWith(v), "Key", 0);
    } catch (const ControlError& e) {
      return e.kind() == ErrorKind::Overflow;
    }
    return false;
  };
  EXPECT_TRUE(overflows_i4(Variant::R8(2147483648.0)));
  EXPECT_TRUE(overflows_i4(Variant::R8(2147483647.5)));  // rounds to 2147483648
  EXPECT_TRUE(overflows_i4(Variant::R8(-2147483649.0)));
  EXPECT_TRUE(overflows_i4(Variant::R8(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(overflows_i4(Variant::R8(std::numeric_limits<double>::infinity())));
  EXPECT_THROW((void)ReadI2(BagWith(Variant::I4(40000)), "Key", 0), ControlError);
  EXPECT_THROW((void)ReadI2(BagWith(Variant::R8(32767.5)), "Key", 0), ControlError);
  EXPECT_THROW((void)ReadI2(BagWith(Variant::I4(-32769)), "Key", 0), ControlError);
}

// The stored number is compared with zero without being rounded first: 0.25 is True, although
// ReadI4 would make it 0. Negative zero equals zero and is False.
TEST(PropertyBagRead, BooleansAreTrueForAnyNonZeroValue) {
  struct Case {
    Variant stored;
    VBool read;
  };
  const Case cases[] = {
      {Variant::Bool(VTrue), VTrue}, {Variant::Bool(VFalse), VFalse}, {Variant::I4(1), VTrue},
      {Variant::I2(5), VTrue},       {Variant::I4(-2), VTrue},        {Variant::R8(0.25), VTrue},
      {Variant::I4(0), VFalse},      {Variant::R8(-0.0), VFalse},
  };
  for (const auto& c : cases) {
    // Read with both defaults, so that a result that merely echoes the default fails one of the
    // two.
    EXPECT_EQ(ReadBool(BagWith(c.stored), "Key", VFalse), c.read) << c.stored.value;
    EXPECT_EQ(ReadBool(BagWith(c.stored), "Key", VTrue), c.read) << c.stored.value;
  }
}

TEST(PropertyBagWrite, LeavesOutAValueEqualToItsDefaultAsANumber) {
  MemoryPropertyBag bag;
  WriteI4(bag, "A", 2, 2);
  WriteR8(bag, "B", 2.0, 2);  // 2.0 equals the whole default 2
  // Negative zero equals the default 0, so it is left out and its sign is lost: a later read gives
  // the default.
  WriteR8(bag, "C", -0.0, 0);
  WriteI2(bag, "D", 25, 25);
  WriteBool(bag, "E", VTrue, VTrue);
  EXPECT_TRUE(bag.Empty());
}

TEST(PropertyBagWrite, StoresOtherValuesWithTheirType) {
  MemoryPropertyBag bag;
  WriteI4(bag, "varVal", 50, 100);
  WriteR8(bag, "varSpeed", 4.0, 2);
  WriteBool(bag, "Enabled", VFalse, VTrue);
  WriteI2(bag, "Small", -3, 0);
  // NaN equals nothing, not even itself, so it is stored whatever the default.
  WriteR8(bag, "Nan", std::numeric_limits<double>::quiet_NaN(), 0);
  // An assertion, because the lines below index the entries up to number 4 and must not run past
  // the end.
  ASSERT_EQ(bag.Entries().size(), 5u);
  const struct {
    const char* key;
    VarType type;
    double value;
  } expected[] = {
      {"varVal", VarType::I4, 50},
      {"varSpeed", VarType::R8, 4.0},
      {"Enabled", VarType::Bool, 0},
      {"Small", VarType::I2, -3},
  };
  // Entries keep the order in which they were written, so they are compared by position. The NaN,
  // entry 4, is checked apart because an equality test on it would fail.
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(bag.Entries()[i].first, expected[i].key);
    EXPECT_EQ(bag.Entries()[i].second.type, expected[i].type) << expected[i].key;
    EXPECT_EQ(bag.Entries()[i].second.value, expected[i].value) << expected[i].key;
  }
  EXPECT_TRUE(std::isnan(bag.Entries()[4].second.value));
}

// A Boolean is stored as -1 or 0 and left out when that equals its default, so that a
// field of 5 is saved like True and a load and a second save write the same bag.
TEST(PropertyBagWrite, ABooleanIsComparedWithItsDefaultAsItIsStored) {
  // With a default of True, 5 and -32768 both become -1 and are left out; with a default of False,
  // 5 is stored as -1.
  const struct {
    VBool value, def;
    bool stored;
  } cases[] = {
      {5, VTrue, false},       {-32768, VTrue, false}, {VTrue, VTrue, false},
      {VFalse, VFalse, false}, {5, VFalse, true},      {VFalse, VTrue, true},
  };
  for (const auto& c : cases) {
    MemoryPropertyBag bag;
    WriteBool(bag, "Enabled", c.value, c.def);
    ASSERT_EQ(!bag.Empty(), c.stored) << c.value << " default " << c.def;
    if (!c.stored) continue;
    EXPECT_EQ(bag.Entries()[0].second.type, VarType::Bool);
    EXPECT_EQ(bag.Entries()[0].second.value, c.value != 0 ? -1.0 : 0.0) << c.value;
    MemoryPropertyBag again;
    // The same default must serve the read and the second write, or the two bags could differ.
    WriteBool(again, "Enabled", ReadBool(bag, "Enabled", c.def), c.def);
    EXPECT_EQ(again.ToText(), bag.ToText()) << c.value;
  }
}

// The new value brings its own type, I4 becoming R8, but the entry keeps its first place, so the
// order of the saved text does not change.
TEST(PropertyBagWrite, AStoreOfAKnownKeyReplacesItInPlace) {
  MemoryPropertyBag bag;
  bag.Store("A", Variant::I4(1));
  bag.Store("B", Variant::I4(2));
  bag.Store("A", Variant::R8(3.5));
  ASSERT_EQ(bag.Entries().size(), 2u);
  EXPECT_EQ(bag.Entries()[0].first, "A");
  EXPECT_EQ(bag.Entries()[0].second.type, VarType::R8);
  EXPECT_EQ(bag.Entries()[0].second.value, 3.5);
}

// Compares doubles by their bits, since == holds 0.0 and -0.0 equal and no NaN equal to itself.
std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }

TEST(PropertyBagText, RoundTripKeepsOrderTypesAndExactBits) {
  const double r8_values[] = {
      0.1,
      -0.0,
      1e-308,  // subnormal
      std::numeric_limits<double>::denorm_min(),
      std::numeric_limits<double>::max(),
      4.188786666666666,
      std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(),
      std::bit_cast<double>(std::uint64_t{0x7FF8000000000123}),  // NaN with a payload
      std::bit_cast<double>(std::uint64_t{0xFFF8000000000001}),  // negative NaN
  };
  MemoryPropertyBag bag;
  bag.Store("Max", Variant::I4(std::numeric_limits<std::int32_t>::max()));
  bag.Store("Min", Variant::I4(std::numeric_limits<std::int32_t>::min()));
  bag.Store("Style", Variant::I2(-32768));
  bag.Store("Enabled", Variant::Bool(VTrue));
  bag.Store("Off", Variant::Bool(VFalse));
  // An R4 value is kept as a double but must be exactly a 32-bit float, so 0.1f is widened here.
  // The double 0.1 is a different number, and the reader rejects it as R4.
  bag.Store("Single", Variant{VarType::R4, static_cast<double>(0.1f)});
  std::string key = "R0";
  for (const double v : r8_values) {
    bag.Store(key, Variant::R8(v));
    // Steps the digit character, which works for ten values only: after '9' comes ':', so an
    // eleventh would be stored under "R:".
    ++key[1];  // R0, R1, ... R9
  }
  const std::string text = bag.ToText();
  const MemoryPropertyBag back = MemoryPropertyBag::FromText(text);
  ASSERT_EQ(back.Entries().size(), bag.Entries().size()) << text;
  for (std::size_t i = 0; i < bag.Entries().size(); ++i) {
    const auto& [key, v] = bag.Entries()[i];
    EXPECT_EQ(back.Entries()[i].first, key);
    EXPECT_EQ(back.Entries()[i].second.type, v.type) << key;
    EXPECT_EQ(Bits(back.Entries()[i].second.value), Bits(v.value)) << key << "\n" << text;
  }
  // Writing the bag that was read gives the same text again, so repeated saves do not drift.
  EXPECT_EQ(back.ToText(), text);
}

TEST(PropertyBagText, ReadsCommentsBlankLinesSpacesAndCrLf) {
  const MemoryPropertyBag bag = MemoryPropertyBag::FromText(
      "# a saved slider\r\n"
      "\r\n"
      "  Value\t=  I4   50  \r\n"
      "Speed = R8 2.5\r\n"
      "   # indented comment\n"
      "Enabled = Bool -1");  // no newline at the end
  ASSERT_EQ(bag.Entries().size(), 3u);
  EXPECT_EQ(ReadI4(bag, "Value", 0), 50);
  // The bag keeps 2.5 as stored and converts at each read, so one entry serves both ReadI4 and
  // ReadR8.
  EXPECT_EQ(ReadI4(bag, "Speed", 0), 2);  // 2.5, tie to even
  EXPECT_EQ(ReadR8(bag, "Speed", 0), 2.5);
  EXPECT_EQ(ReadBool(bag, "Enabled", VFalse), VTrue);
  EXPECT_TRUE(MemoryPropertyBag::FromText("").Empty());
  EXPECT_TRUE(MemoryPropertyBag::FromText("# nothing\n\n").Empty());
}

TEST(PropertyBagText, MalformedLinesNameTheirLine) {
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"Value = I4 1\nSpeed R8 2\n", 2},  // no '='
      {"# head\n\nA = I8 1\n", 3},        // unknown type
      {"A = I4 1x\n", 1},
      {"A = I4\n", 1},  // no value
      {"A = I4 1.5\n", 1},
      {"A = I4 +1\n", 1},
      {"A = I4 1 2\n", 1},
      {"A = R8 abc\n", 1},
      {"A = R8 1e400\n", 1},
      {"A = R8 nan\n", 1},                     // a NaN goes with its bits
      {"A = R8 nan:0x7ff0000000000000\n", 1},  // the bits of infinity
      {"A = R8 nan:0x7ff8\n", 1},
      {"A = R4 0.1\n", 1},  // not a 32-bit float
      {"A = I2 40000\n", 1},
      {"A = I2 -32769\n", 1},
      {"A = I4 2147483648\n", 1},
      {"A = Bool 1\n", 1},
      {"A = I4 1\nB = I4 2\n\n  # x\nA = I4 3\n", 5},  // repeated key
      {"A B = I4 1\n", 1},
      {" = I4 1\n", 1},
      {"A-B = I4 1\n", 1},
      {"Ok = I4 1\r\nBad = R8 2,5\r\n", 2},
  };
  for (const auto& c : cases) {
    try {
      (void)MemoryPropertyBag::FromText(c.text);
      ADD_FAILURE() << "accepted:\n" << c.text;
    } catch (const BagFormatError& e) {
      EXPECT_EQ(e.line(), c.line) << c.text;
      EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ":", 0), 0u)
          << e.what();
    }
  }
}

// The text of a very large bag reads in time proportional to its length: 300,000 keys
// would take minutes if each line were checked against every key before it.
TEST(PropertyBagText, AVeryLargeBagReadsAndAKeyRepeatedLastIsFound) {
  constexpr int kKeys = 300000;
  std::string text;
  // The longest line, "Key299999 = I4 299999" with its newline, takes 22 characters, so the text
  // is built without growing again.
  text.reserve(kKeys * 24);
  for (int i = 0; i < kKeys; ++i)
    text += "Key" + std::to_string(i) + " = I4 " + std::to_string(i) + "\n";
  const MemoryPropertyBag bag = MemoryPropertyBag::FromText(text);
  ASSERT_EQ(bag.Entries().size(), static_cast<std::size_t>(kKeys));
  EXPECT_EQ(bag.Entries().back().first, "Key" + std::to_string(kKeys - 1));
  EXPECT_EQ(ReadI4(bag, "Key123456", 0), 123456);

  text += "Key0 = I4 1\n";
  try {
    MemoryPropertyBag::FromText(text);
    ADD_FAILURE() << "a repeated key was read";
  } catch (const BagFormatError& e) {
    EXPECT_EQ(e.line(), kKeys + 1);
  }
}

TEST(PropertyBagFile, SavesAndLoadsTheTextFormAndNamesTheFileOfABadLine) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string good = (dir / "qbx-bag-good.txt").string();
  MemoryPropertyBag bag;
  bag.Store("Speed", Variant::R8(0.1));
  bag.Store("Enabled", Variant::Bool(VFalse));
  ASSERT_TRUE(bag.Save(good));
  const MemoryPropertyBag back = MemoryPropertyBag::Load(good);
  EXPECT_EQ(back.ToText(), bag.ToText());

  const std::string bad = (dir / "qbx-bag-bad.txt").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load opens it.
  std::ofstream(bad) << "Speed = R8 2\nMax = I4 many\n";
  try {
    (void)MemoryPropertyBag::Load(bad);
    ADD_FAILURE() << "a malformed file was loaded";
  } catch (const BagFormatError& e) {
    EXPECT_EQ(e.line(), 2);
    // Load puts the path in front of the parser's message, while line() still gives the bare
    // number.
    EXPECT_EQ(std::string(e.what()).rfind(bad + ": line 2:", 0), 0u) << e.what();
  }
  // A file that cannot be opened is an error, not an empty bag, so a caller can tell it from saved
  // settings that all equal their defaults.
  EXPECT_THROW((void)MemoryPropertyBag::Load((dir / "qbx-no-such-bag.txt").string()),
               std::runtime_error);
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

}  // namespace
}  // namespace qbx
