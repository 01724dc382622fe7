#include <gtest/gtest.h>

#include <string>

#include "parameters/DeviceKind.h"
#include "parameters/DrawingLeads.h"
#include "parameters/PowerRating.h"
#include "support/TestSupport.h"

namespace {

TEST(DeviceKind, MarksInText) {
  struct Case {
    std::string text;
    DeviceKinds kinds;
  };
  const Case cases[] = {
      {"60", {}},
      {"60 [составной]", {.darlington = true}},
      {"100 (Rбэ=1 кОм) [СОСТАВНОЙ]", {.darlington = true}},
      {"[Darlington]", {.darlington = true}},
      {"[dаrlington]", {.darlington = true}},  // with a Cyrillic а
      {"700 [демпфер]", {.damper = true}},
      {"[Damper]", {.damper = true}},
      {"50 [резисторы]", {.resistors = true}},
      {"[составной][демпфер]", {.darlington = true, .damper = true}},
      // The word without its brackets is the text's own, not a mark.
      {"составной транзистор", {}},
      {"[составн]", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeviceKindsInText(Cp866(c.text)), c.kinds) << c.text;
  }
}

TEST(DeviceKind, ReadFromLimitLinesButNotThePictureName) {
  const TransistorRecord marked = MakeRecord({{83, "350 [составной]"}});
  EXPECT_TRUE(ReadDeviceKinds(marked).darlington);
  const TransistorRecord tail = MakeRecord({{87, "125 [демпфер]" + std::string(35, ' ') + "TO3P"}});
  EXPECT_TRUE(ReadDeviceKinds(tail).damper);
  // A drawing name that happens to spell a mark is still only a name.
  const TransistorRecord name = MakeRecord({{87, std::string(48, ' ') + "[damper]"}});
  EXPECT_TRUE(ReadDeviceKinds(name).Plain());
  EXPECT_EQ(DeviceKindMark(DeviceKind::kDarlington), Cp866("[составной]"));
}

TEST(DrawingLeads, LeadTextAndFamilies) {
  const auto kt27 = FindDrawingLeads("kt27");
  const auto to126 = FindDrawingLeads("TO126");
  const auto to3 = FindDrawingLeads("TO3");
  const auto to220 = FindDrawingLeads("TO220");
  ASSERT_TRUE(kt27 && to126 && to3 && to220);
  EXPECT_EQ(LeadText(*kt27), Cp866("Э К Б"));
  EXPECT_EQ(LeadText(*to126), "E C B");
  EXPECT_EQ(LeadText(*to3), Cp866("B E, корпус C"));
  EXPECT_TRUE(SameLeads(*kt27, *to126));
  EXPECT_FALSE(SameLeads(*to126, *to220));
  EXPECT_FALSE(SameLeads(*FindDrawingLeads("TO92CBE"), *FindDrawingLeads("TO92EBC")));
  EXPECT_FALSE(FindDrawingLeads("MYOWN").has_value());
  EXPECT_EQ(LeadViewText(to3->view), Cp866("вид снизу"));
}

TEST(PowerRating, EachFormOnItsBasis) {
  struct Case {
    std::string text;
    PowerRatings ratings;
  };
  const Case cases[] = {
      {"2 (Тк<=25°С: 40)", {.caseRating = 40, .freeAir = 2}},
      {"40 (Та<=25°С: 2)", {.caseRating = 40, .freeAir = 2}},
      {"65 (Тк<=25°С)", {.caseRating = 65}},
      {"1.25 (Тк<=25°С: 12.5)", {.caseRating = 12.5, .freeAir = 1.25}},
      {"0.625 (Tc=25°C: 1.5)", {.caseRating = 1.5, .freeAir = 0.625}},
      {"40", {.unstated = 40}},
      {"0.25 (Тпайки<=75°С)", {.caseRating = 0.25}},
      {"1 (без теплоотвода)", {.freeAir = 1}},
      {"(с теплоотводом 10)", {.caseRating = 10}},
      {"3 (с теплоотводом 10)", {.caseRating = 10, .freeAir = 3}},
      {"1 (с теплоотводом 50x50x2 мм: 8)", {.caseRating = 8, .freeAir = 1}},
      {"30 (Трад<=50°С на радиаторе)", {.caseRating = 30}},
      {"0.5 (при 25°С)", {.unstated = 0.5}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadPowerRatings(Cp866(c.text)), c.ratings) << c.text;
  }
  // The picture name is never a figure.
  const TransistorRecord record =
      MakeRecord({{87, "2 (Тк<=25°С: 40)" + std::string(32, ' ') + "TO220"}});
  EXPECT_EQ(ReadPowerRatings(record), (PowerRatings{.caseRating = 40, .freeAir = 2}));
}

}  // namespace
