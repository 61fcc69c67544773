#include <gtest/gtest.h>

#include <string>

#include "data/BallParam.h"
#include "data/TuningData.h"
#include "engine/prefs/Prefs.h"
#include "storage/Storage.h"
#include "ui/panels/ValueTest.h"

namespace {

class TuningValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Storage::Reset();
    prefs.OpenInMemory();
    Storage::UsePrefs(&prefs);
    TuningData::LoadAll(TuningData::DefaultAssetsDir());
  }
  void TearDown() override { Storage::Reset(); }
  const DotBallData& ball() { return TuningData::Get().dotBall.dataArray.front(); }
  engine::Prefs prefs;
};

TEST_F(TuningValuesTest, ValuesStartFromTheFirstSheetRowsAndAreStoredUnderTheirNames) {
  EXPECT_EQ(ValueTest::GetValue(BallParam::Gravity), ball().Gravity());
  EXPECT_EQ(ValueTest::GetValue(BallParam::AngularDrag), 0);
  EXPECT_EQ(ValueTest::GetValue(BallParam::RowDiffculty), TuningData::Get().gamePool.dataArray.front().Rowdiffculty());
  EXPECT_EQ(ValueTest::GetValue(-1), 0);
  EXPECT_EQ(ValueTest::GetValue(BallParam::kCount), 0);

  EXPECT_TRUE(ValueTest::Store(BallParam::Gravity, "2.5"));
  EXPECT_EQ(prefs.GetFloat("Gravity"), 2.5f);
  EXPECT_EQ(ValueTest::GetBallParam(BallParam::Gravity), 2.5f);
  EXPECT_EQ(ValueTest::ChoiceText(BallParam::Gravity), "2.5");
  EXPECT_TRUE(ValueTest::Store(BallParam::Force, "1,200"));
  EXPECT_EQ(ValueTest::OpeningText(BallParam::Force), "1,200.00");
}

TEST_F(TuningValuesTest, TextThatIsNotANumberIsRefusedAndTheValueStaysAsItWas) {
  ASSERT_TRUE(ValueTest::Store(BallParam::Friction, "0.25"));
  for (const char* bad : {"", "abc", "0.3x", "nan"}) {
    EXPECT_FALSE(ValueTest::Store(BallParam::Friction, bad)) << bad;
    EXPECT_EQ(ValueTest::GetValue(BallParam::Friction), 0.25f) << bad;
  }
  EXPECT_FALSE(ValueTest::Store(BallParam::kCount, "1"));
}

}  // namespace
