/*
 * Follows a build site from its restore through payment to the finished look, and through saving
 * and loading. Site assembles the objects, Restore() runs the two loading steps, and the tests
 * then pay through the siphon, build directly or unlock. Being built switches the looks, turns the
 * siphon off, unlocks the next sites and grants XP. The sound counts tell a build that happens in
 * play from one that is merely restored.
 */
#include "game/world/BuildSiphon.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/economy/BuildData.h"
#include "game/world/ShopManager.h"
#include "game/world/Siphon.h"
#include "game/world/SiphonSpot.h"
#include "tests/game/world/SiphonTestSession.h"

namespace farmshop {
namespace {

// One build site as the map builds it: dilapidated and built looks, one addition, its payment
// point, and the site it unlocks.
struct Site {
    // The next site is passed as a pointer, so a chain has to be created from its end backwards.
    // The build data is kept by address too, and therefore has to outlive the site.
    Site(engine::World& world, const BuildData& data, BuildSiphon* next,
         engine::Transform* parent = nullptr) {
        engine::GameObject& root = world.CreateGameObject(data.Id(), parent);
        dilapidated = &world.CreateGameObject("Dilapidated", &root.GetTransform());
        built = &world.CreateGameObject("Built", &root.GetTransform());
        // A scale other than 1 lets the tests see that the pop ends on the look's own size and not
        // simply on 1.
        built->GetTransform().SetLocalScale(glm::vec3(2.0f));
        addition = &world.CreateGameObject("Addition", &root.GetTransform());
        engine::GameObject& siphonObject = world.CreateGameObject("Siphon", &root.GetTransform());
        spot = &world.CreateGameObject("Spot", &siphonObject.GetTransform())
                    .AddComponent<SiphonSpot>();
        siphon = &siphonObject.AddComponent<Siphon>();
        siphon->Configure({.siphonSpot = *spot});
        site = &root.AddComponent<BuildSiphon>();
        BuildSiphon::Settings settings{.element = testing::SiphonTestSession::Element(data.Id()),
                                       .shelfData = &data,
                                       .buildCashSiphon = *siphon,
                                       .dilapidatedContainer = *dilapidated,
                                       .builtContainer = *built,
                                       .builtAdditions = {*addition}};
        if (next != nullptr) {
            settings.nextSiphons = {*next};
        }
        site->Configure(std::move(settings));
    }

    // The map's two passes.
    void Restore(DataContainer record) {
        // The record is read before the second step acts on it. A new game goes through the same
        // two calls with an empty record, so sites are never used without a restore, except where
        // a test reports missing data.
        site->Deserialize(record);
        site->InitAfterDeserialize();
    }

    bool ShowsBuilt() const {
        return built->ActiveSelf() && addition->ActiveSelf() && !dilapidated->ActiveSelf();
    }

    // Plain pointers into the world, which owns the objects. Destroying the site's object leaves
    // them dangling.
    BuildSiphon* site = nullptr;
    Siphon* siphon = nullptr;
    SiphonSpot* spot = nullptr;
    engine::GameObject* dilapidated = nullptr;
    engine::GameObject* built = nullptr;
    engine::GameObject* addition = nullptr;
};

class BuildSiphonTest : public ::testing::Test, public testing::SiphonTestSession {
protected:
    // The numbers are the price and the XP granted: 20 cash and 15 XP here. The two flags say
    // whether the site starts built and whether it starts locked, and the four entries cover all
    // combinations.
    BuildData shelf{"corn_shelf", "Corn Shelf", 20, 15, false, false};
    BuildData nextShelf{"bread_shelf", "Bread Shelf", 80, 20, false, true};
    BuildData prebuilt{"old_shelf", "Old Shelf", 50, 5, true, false};
    BuildData lockedPrebuilt{"old_desk", "Old Desk", 50, 5, true, true};
};

TEST_F(BuildSiphonTest, PaidSiteIsBuiltUnlocksItsNextSiteAndGrantsItsXPOnce) {
    Site next(world, nextShelf, nullptr);
    Site site(world, shelf, next.site);
    next.Restore(DataContainer());
    site.Restore(DataContainer());
    Frames(2);
    ASSERT_FALSE(site.ShowsBuilt());
    ASSERT_FALSE(next.site->IsUnlocked());
    // Five times the price, so the siphon has to stop by itself at 20 and leave 80.
    Stats().AddCash(100);

    site.siphon->SetPaying(true);
    Seconds(3.5f);  // about 2 s of paying, then the XP gain shows over 1 s

    EXPECT_TRUE(site.site->Built());
    EXPECT_TRUE(site.ShowsBuilt());
    EXPECT_FALSE(site.siphon->GetGameObject().ActiveSelf());
    // The next site is unlocked but must still be paid for, as it does not start built.
    EXPECT_TRUE(next.site->IsUnlocked());
    EXPECT_FALSE(next.site->Built());
    EXPECT_EQ(Stats().Cash(), 80);
    EXPECT_EQ(Stats().XP(), 15);
    EXPECT_EQ(Played("purchase"), 1);
    EXPECT_EQ(Played("build"), 1);
    // The pop ends on the look's own scale.
    EXPECT_FLOAT_EQ(site.built->GetTransform().LocalScale().x, 2.0f);
}

TEST_F(BuildSiphonTest, BuiltSiteTellsTheShopItStandsIn) {
    ShopManager& shop = world.CreateGameObject("Shop").AddComponent<ShopManager>();
    std::vector<std::string> built;
    shop.OnBuiltEvent.Subscribe([&](const std::string& id) { built.push_back(id); });
    // The site is created below the shop's transform, which is its only link to the shop: nothing
    // in its settings names one.
    Site site(world, shelf, nullptr, &shop.GetTransform());
    site.Restore(DataContainer());

    // Building directly leaves out the payment, so the event is checked without any ticking.
    site.site->Build(false);

    EXPECT_EQ(built, std::vector<std::string>{"corn_shelf"});
}

TEST_F(BuildSiphonTest, ReceivedAmountIsSavedAndRestoredWithTheSite) {
    DataContainer record;
    {
        Site site(world, shelf, nullptr);
        site.Restore(DataContainer());
        Frames(2);
        // 12 cash does not cover the price of 20, so the purse runs dry and the site stays
        // part-paid.
        Stats().AddCash(12);
        site.siphon->SetPaying(true);
        Seconds(2.0f);
        ASSERT_EQ(site.siphon->CurrenciesReceived().Cash, 12);
        // Goes through text and back, as a saved game does, so an amount that is lost in writing
        // or reading would show up here.
        record = DataContainer::FromString(DataContainer::ToString(site.site->Serialize()));
        world.Destroy(site.site->GetGameObject());
    }
    // Gives the world a frame to remove the destroyed site before another with the same id is
    // made.
    Frames(1);

    Site restored(world, shelf, nullptr);
    restored.Restore(record);

    EXPECT_EQ(restored.siphon->CurrenciesReceived().Cash, 12);
    // 12 of 20 received must come back as a payment in progress, neither completed nor started
    // over.
    EXPECT_FALSE(restored.siphon->Completed());
    EXPECT_FALSE(restored.site->Built());
    EXPECT_TRUE(restored.site->IsUnlocked());
}

TEST_F(BuildSiphonTest, SiteRestoredAsBuiltShowsItsLookWithoutAnimationOrSound) {
    DataContainer record;
    // The built flag alone has to be enough, without any received amount beside it.
    record.Set(BuildSiphon::BuiltKey, true);
    Site site(world, shelf, nullptr);

    site.Restore(record);
    Frames(2);

    EXPECT_TRUE(site.ShowsBuilt());
    EXPECT_FALSE(site.siphon->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(site.built->GetTransform().LocalScale().x, 2.0f);
    EXPECT_EQ(Played("purchase"), 0);
    EXPECT_EQ(Played("build"), 0);
    EXPECT_TRUE(site.site->Serialize().Get(BuildSiphon::BuiltKey, false));
}

TEST_F(BuildSiphonTest, UnlockedSiteThatStartsBuiltIsBuiltDuringTheRestore) {
    Site site(world, prebuilt, nullptr);

    // The empty record holds no built flag, so the decision comes from the build data, and no
    // purchase sound may play for it.
    site.Restore(DataContainer());
    Frames(2);

    EXPECT_TRUE(site.site->Built());
    EXPECT_TRUE(site.ShowsBuilt());
    EXPECT_FALSE(site.siphon->GetGameObject().ActiveSelf());
    EXPECT_EQ(Played("purchase"), 0);
}

TEST_F(BuildSiphonTest, LockedSiteThatStartsBuiltIsBuiltWhenItUnlocks) {
    Site site(world, lockedPrebuilt, nullptr);
    site.Restore(DataContainer());
    Frames(2);
    ASSERT_FALSE(site.site->Built());

    // The restore has left the locked site unbuilt. Unlocking must build it within the call, as no
    // frame passes before the checks.
    site.site->UnlockThis();

    EXPECT_TRUE(site.site->Built());
    EXPECT_TRUE(site.ShowsBuilt());
    EXPECT_EQ(Played("purchase"), 0);
}

TEST_F(BuildSiphonTest, SiteWithoutBuildDataIsReportedAndLeftAlone) {
    engine::LogCapture log;
    BuildSiphon& site = world.CreateGameObject("Broken").AddComponent<BuildSiphon>();
    // Only the element is given, and the data, looks and siphon stay unset. Both loading steps
    // have to get through without them and report the site by its id.
    site.Configure({.element = Element("broken")});

    site.Deserialize(DataContainer());
    site.InitAfterDeserialize();

    EXPECT_FALSE(site.Built());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Build site 'broken' has no build data; check its entry in the map's "
                             "data and in data/builds.json"));
}

}  // namespace
}  // namespace farmshop
