/*
 * Tests a list whose members join through a Membership object that they own. The Membership ties
 * both lifetimes together: it takes its member off the list when it leaves or dies, and it reads
 * unlisted once the registry is gone. The cases cover order, changes made during a pass, and
 * either side dying first.
 */
#include "platform/core/registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace arhome {
namespace {

// Holds its Membership by value, so destroying a Member ends its listing too.
struct Member {
  explicit Member(std::string n) : name(std::move(n)) {}
  std::string name;
  Registry<Member>::Membership listed;
};

// Goes through ForEach, so every use also checks a pass, including the nested one below.
std::vector<std::string> Names(const Registry<Member>& r) {
  std::vector<std::string> out;
  r.ForEach([&out](Member& m) { out.push_back(m.name); });
  return out;
}

TEST(Registry, ListsInJoiningOrderAndForgetsWhoLeavesOrDies) {
  Registry<Member> registry;
  Member a("a"), b("b");
  auto c = std::make_unique<Member>("c");
  registry.Join(b, b.listed);
  registry.Join(a, a.listed);
  registry.Join(a, a.listed);  // listed already
  registry.Join(*c, c->listed);
  EXPECT_EQ(Names(registry), (std::vector<std::string>{"b", "a", "c"}));

  Member copy = a;  // a copied component starts unlisted
  EXPECT_FALSE(copy.listed.listed());
  b.listed.Leave();
  c.reset();  // destroyed without leaving
  EXPECT_EQ(Names(registry), (std::vector<std::string>{"a"}));
  EXPECT_EQ(registry.size(), 1u);
  // Rejoining goes to the end: b was first before it left and now follows a.
  registry.Join(b, b.listed);
  EXPECT_EQ(registry.Members(), (std::vector<Member*>{&a, &b}));
}

TEST(Registry, APassSkipsWhoLeftBeforeItsTurnAndLeavesNewcomersForTheNext) {
  Registry<Member> registry;
  Member a("a"), b("b"), c("c"), d("d");
  for (Member* m : {&a, &b, &c}) registry.Join(*m, m->listed);
  std::vector<std::string> seen;
  // The pass visits a, which removes c and adds d, then b, which removes itself. The outer pass
  // must not reach d, while the nested one, started after d joined, does.
  registry.ForEach([&](Member& m) {
    seen.push_back(m.name);
    if (&m == &a) {
      c.listed.Leave();  // later in the pass: skipped
      registry.Join(d, d.listed);
      EXPECT_EQ(Names(registry), (std::vector<std::string>{"a", "b", "d"})) << "a pass inside a pass";
    }
    if (&m == &b) b.listed.Leave();  // itself
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Names(registry), (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(registry.size(), 2u);
}

TEST(Registry, MembersOutlivingTheirRegistryReadUnlisted) {
  Member a("a");
  {
    Registry<Member> registry;
    registry.Join(a, a.listed);
    EXPECT_TRUE(a.listed.listed());
  }
  EXPECT_FALSE(a.listed.listed());
  a.listed.Leave();  // no registry to reach
}

}  // namespace
}  // namespace arhome
