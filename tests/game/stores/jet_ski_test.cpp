// The jet ski: buying it, the stored flag, every state change list and the guard for no picked
// vehicle.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/stores/jetsky.hpp"
#include "tests/game/stores/store_fixture.hpp"

namespace store_test {
namespace {

using game::jetsky;

// A jetsky component is built with three entries in every per-vehicle list, and its objects and
// canvases are tracked by name so that an operation can be judged by its effect on all of them.
// The table test presses each operation against a prepared state, and the other tests cover no
// picked vehicle, buying, the stored flag and a trip through the buttons. The picked vehicle is
// the static SelectionCar::carroatual, which the fixture resets and a test sets when it needs one.
// SetUp calls Build, and a test that calls Restart must call Build again.
constexpr int kPicked = 1;  // the picked vehicle; entries 0 and 2 belong to other vehicles

// What one operation switches: object and canvas names ("jets[1]" for a per-vehicle entry) and
// the state each one ends in.
struct Change {
    std::string name;
    bool on;
};

class JetSki : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Build();
    }
    // The maps are cleared first because their entries refer to objects of the world in place at
    // the previous call. Everything tracked starts switched on, so a test that wants to see
    // something appear has to switch it off first.
    void Build() {
        m_objects.clear();
        m_canvases.clear();
        jetsky& j = Add<jetsky>("jet ski");
        jet = &j;
        // Field names are paired with their lists so that one loop makes names such as
        // "carrocinhas[1]", the spelling the tables below use.
        const std::pair<const char*, ObjectList*> perVehicle[] = {{"jets", &j.jets},
                                                                  {"carrocinhas", &j.carrocinhas},
                                                                  {"vdrcanvas", &j.vdrcanvas},
                                                                  {"cameras", &j.cameras}};
        for (auto [field, list] : perVehicle)
            for (int v = 0; v < 3; ++v)
                list->push_back(Named(std::string(field) + "[" + std::to_string(v) + "]"));
        j.cubocomprarjet = Named("cubocomprarjet");
        j.cubodescerpraia = Named("cubodescerpraia");
        j.cubodoengate = Named("cubodoengate");
        j.cubodesengate = Named("cubodesengate");
        j.carrocinhaloja = Named("carrocinhaloja");
        j.DinheiroInsuficiente = Named("DinheiroInsuficiente");
        j.jetpraia = Named("jetpraia");
        j.cubodesengatarpiscina = Named("cubodesengatarpiscina");
        j.jetskypiscina = Named("jetskypiscina");
        j.cubosubirjetpiscina = Named("cubosubirjetpiscina");
        j.camerajetskycustomizar = Named("camerajetskycustomizar");
        j.portaoempregos = Named("portaoempregos");
        j.canvascomprarcarro = NamedCanvas("canvascomprarcarro");
        j.canvasengatar = NamedCanvas("canvasengatar");
        j.canvasguardarjet = NamedCanvas("canvasguardarjet");
        j.canvasdescerpraia = NamedCanvas("canvasdescerpraia");
        // Buttons are not entered in the maps, so neither Snapshot nor the table test looks at
        // their state.
        j.comprarjet = Button("comprarjet");
        j.desengatarjet = Button("desengatarjet");
        j.descerpraia = Button("descerpraia");
        j.sairdojet = Button("sairdojet");
        j.engatarjet = Button("engatarjet");
        j.precojet = 8000;
    }
    // The component's field and the map entry get the same reference, so switching by name acts on
    // the very object the component uses.
    Ref<SceneObject> Named(const std::string& name) { return m_objects[name] = Object(name); }
    Ref<engine::Canvas> NamedCanvas(const std::string& name) {
        return m_canvases[name] = Canvas(name);
    }
    // Canvases are searched first, so a name must not be used for both kinds. A canvas counts as
    // on by its enabled flag, an object by its active flag. A name in neither map makes at()
    // throw, so a misspelt table entry cannot pass unnoticed.
    bool IsOn(const std::string& name) {
        if (auto it = m_canvases.find(name); it != m_canvases.end()) return it->second->enabled();
        return m_objects.at(name)->activeSelf();
    }
    void Switch(const std::string& name, bool on) {
        if (auto it = m_canvases.find(name); it != m_canvases.end())
            it->second->SetEnabled(on);
        else
            m_objects.at(name)->SetActive(on);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, o] : m_objects)
            names.push_back(name);
        for (const auto& [name, c] : m_canvases)
            names.push_back(name);
        return names;
    }
    // Maps compare by key and value, so two snapshots are equal just when every tracked name is in
    // the same state.
    std::map<std::string, bool> Snapshot() {
        std::map<std::string, bool> s;
        for (const std::string& name : Names())
            s[name] = IsOn(name);
        return s;
    }

    // Set by Build and pointing into the current world, so it must not be used between a Restart
    // and the next Build.
    jetsky* jet = nullptr;

  private:
    std::map<std::string, Ref<SceneObject>> m_objects;
    std::map<std::string, Ref<engine::Canvas>> m_canvases;
};

TEST_F(JetSki, EveryOperationMakesExactlyItsChangesForThePickedVehicle) {
    struct Case {
        const char* op;
        std::vector<Change> changes;
    };
    // Shared by both unhitching operations, which differ in a single entry: the copy below adds
    // the jobs gate being switched off.
    const std::vector<Change> unhitchAtShop = {
        {"carrocinhaloja", true}, {"carrocinhas[1]", false},   {"jets[1]", false},
        {"cubodoengate", true},   {"cubodesengate", false},    {"cubodescerpraia", false},
        {"canvasengatar", true},  {"canvasguardarjet", false}, {"cubodesengatarpiscina", false}};
    std::vector<Change> unhitchAndCloseGate = unhitchAtShop;
    unhitchAndCloseGate.push_back({"portaoempregos", false});
    const Case cases[] = {
        {"engatarojet",
         {{"carrocinhaloja", false},
          {"carrocinhas[1]", true},
          {"jets[1]", true},
          {"cubodescerpraia", true},
          {"cubodesengate", true},
          {"cubodoengate", false},
          {"canvasengatar", false},
          {"canvasguardarjet", true},
          {"canvasdescerpraia", true},
          {"cubodesengatarpiscina", true},
          {"portaoempregos", true}}},
        {"desengatarojetloja", unhitchAndCloseGate},
        {"desengatajetloja", unhitchAtShop},  // the jobs gate is left as it is
        {"descerpraiav",
         {{"jets[1]", false},
          {"cubodescerpraia", false},
          {"jetpraia", true},
          {"vdrcanvas[1]", false},
          {"cameras[1]", false},
          {"canvasdescerpraia", false}}},
        {"sairjet",
         {{"jets[1]", true},
          {"jetpraia", false},
          {"cubodescerpraia", true},
          {"vdrcanvas[1]", true},
          {"cameras[1]", true},
          {"canvasguardarjet", true},
          {"canvasdescerpraia", true}}},
        {"desengatarpiscina",
         {{"jets[1]", false},
          {"cubodescerpraia", false},
          {"jetskypiscina", true},
          {"cubodesengate", false},
          {"cubodesengatarpiscina", false},
          {"cubosubirjetpiscina", true}}},
        {"engatarpiscina",
         {{"jets[1]", true},
          {"cubodescerpraia", true},
          {"jetskypiscina", false},
          {"cubodesengate", true},
          {"cubodesengatarpiscina", true},
          {"cubosubirjetpiscina", false}}},
        {"entrarcustomizacao",
         {{"cameras[1]", false}, {"camerajetskycustomizar", true}, {"vdrcanvas[1]", false}}},
        {"saircustomizacao",
         {{"cameras[1]", true}, {"camerajetskycustomizar", false}, {"vdrcanvas[1]", true}}},
    };
    game::SelectionCar::carroatual = kPicked;
    for (const Case& c : cases) {
        // Twice, with everything else in one state and then the other, so that any stray
        // change shows.
        for (bool rest : {false, true}) {
            SCOPED_TRACE(std::string(c.op) + (rest ? ", the rest on" : ", the rest off"));
            // The order matters. Everything first takes the rest state, then the listed names are
            // set to the opposite of their expected result, so a change that the operation leaves
            // out shows as well. For entrarcustomizacao, cameras[1] starts on and must end off.
            for (const std::string& name : Names())
                Switch(name, rest);
            for (const Change& ch : c.changes)
                Switch(ch.name, !ch.on);
            Press(*jet, c.op);
            // A name without an entry in the case must still be in the rest state. A stray
            // switching-on fails in the round with the rest off, a stray switching-off in the
            // other. This covers entries 0 and 2 of the per-vehicle lists.
            for (const std::string& name : Names()) {
                bool expected = rest;
                for (const Change& ch : c.changes)
                    if (ch.name == name) expected = ch.on;
                EXPECT_EQ(IsOn(name), expected) << name;
            }
        }
    }
}

TEST_F(JetSki, WithNoPickedVehicleTheOperationsChangeNothing) {
    // Whatever the first frame itself switches is then already part of the snapshot and is not
    // blamed on an operation.
    Frames();
    ASSERT_EQ(game::SelectionCar::carroatual, -1);
    const auto before = Snapshot();
    for (const char* op :
         {"engatarojet", "desengatarojetloja", "desengatajetloja", "descerpraiav", "sairjet",
          "desengatarpiscina", "engatarpiscina", "entrarcustomizacao", "saircustomizacao"}) {
        Press(*jet, op);
        // Compared after every press rather than once at the end, since hitching and unhitching
        // could otherwise cancel each other out.
        EXPECT_EQ(Snapshot(), before) << op;
    }
}

TEST_F(JetSki, AnEqualAmountBuysItAndTheNextFrameOffersTheHitch) {
    struct Case {
        float money;
        bool bought;
    };
    for (Case c : {Case{8000, true}, Case{7999, false}}) {
        SCOPED_TRACE(c.money);
        Restart();
        Build();
        // Build leaves these two on. They are switched off here so that the notice and the hitch
        // point can be seen to appear.
        Switch("DinheiroInsuficiente", false);
        Switch("cubodoengate", false);
        Frames();
        DataGame::Result = c.money;
        // Build attaches nothing to this button, so the click tests the component's own binding.
        // Payment and the notice follow within the click: 8000 - 8000 leaves 0, while 7999 stays
        // untouched.
        EXPECT_TRUE(jet->comprarjet->Click());
        EXPECT_EQ(DataGame::Result, c.bought ? 0.0f : c.money);
        EXPECT_EQ(IsOn("DinheiroInsuficiente"), !c.bought);
        EXPECT_TRUE(IsOn("cubocomprarjet")) << "until the next frame";
        Frames();
        EXPECT_EQ(IsOn("cubocomprarjet"), !c.bought);
        EXPECT_EQ(IsOn("cubodoengate"), c.bought);
        EXPECT_EQ(IsOn("canvascomprarcarro"), !c.bought);
        // The flag is kept as a float, with 1 for bought, and is read after the frame that follows
        // the click.
        EXPECT_EQ(StoredSettings::GetFloat("jetbool"), c.bought ? 1.0f : 0.0f);
    }
}

TEST_F(JetSki, AStoredJetSkiOffersTheHitchOnTheFirstFrame) {
    // The world from SetUp is dropped so that the flag is in the settings before DataGame loads
    // them on its first frame. Build then has to run again for the new world.
    Restart();
    StoredSettings::SetFloat("jetbool", 1.0f);
    AddDataStore();
    Build();
    Switch("cubodoengate", false);
    Frames();
    EXPECT_FALSE(IsOn("cubocomprarjet"));
    EXPECT_TRUE(IsOn("cubodoengate"));
    EXPECT_FALSE(IsOn("canvascomprarcarro"));
}

TEST_F(JetSki, ATripToTheBeachAndBackThroughTheButtons) {
    game::SelectionCar::carroatual = kPicked;
    Frames();
    // Each step goes through a button's Click instead of a registered name, so the binding of all
    // four buttons is tested along with the way the operations follow one another.
    EXPECT_TRUE(jet->engatarjet->Click());
    EXPECT_TRUE(IsOn("jets[1]"));
    EXPECT_TRUE(IsOn("portaoempregos"));
    EXPECT_TRUE(jet->descerpraia->Click());
    EXPECT_TRUE(IsOn("jetpraia"));
    EXPECT_FALSE(IsOn("cameras[1]"));
    EXPECT_FALSE(IsOn("vdrcanvas[1]"));
    EXPECT_TRUE(jet->sairdojet->Click());
    EXPECT_TRUE(IsOn("cameras[1]"));
    EXPECT_TRUE(IsOn("vdrcanvas[1]"));
    EXPECT_FALSE(IsOn("jetpraia"));
    EXPECT_TRUE(jet->desengatarjet->Click());
    EXPECT_TRUE(IsOn("carrocinhaloja"));
    // The gate shows which unhitching the button runs: desengatarojetloja closes it, while
    // desengatajetloja leaves it alone.
    EXPECT_FALSE(IsOn("portaoempregos"));
    EXPECT_TRUE(IsOn("jets[0]")) << "another vehicle's trailer is not touched";
}

}  // namespace
}  // namespace store_test
