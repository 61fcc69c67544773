#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/EventList.h"

namespace {

TEST(EventList, RaisesListenersInOrderUntilRemoved) {
  engine::EventList<int> list;
  std::vector<std::string> heard;
  auto a = list.Add([&](int v) { heard.push_back("a" + std::to_string(v)); });
  list.Add([&](int v) { heard.push_back("b" + std::to_string(v)); });
  list.Invoke(1);
  EXPECT_TRUE(list.Remove(a));
  EXPECT_FALSE(list.Remove(a));
  list.Invoke(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "b2"}));
}

// Components unsubscribe in their deactivation hook, which may run inside a callback of the very
// list being raised; a listener added during a raise must not hear that same raise.
TEST(EventList, ToleratesChangesWhileBeingRaised) {
  engine::EventList<> list;
  std::vector<std::string> heard;
  engine::EventList<>::Handle self = 0, later = 0;
  self = list.Add([&] {
    heard.push_back("self");
    list.Remove(self);
    list.Remove(later);
    list.Add([&] { heard.push_back("added"); });
  });
  later = list.Add([&] { heard.push_back("later"); });
  list.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"self"}));
  list.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"self", "added"}));
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
