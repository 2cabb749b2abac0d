/*
 * Writes the options screen into a scene: a root object that holds its components, a canvas under
 * it and up to three pages on that canvas, of which just the main one starts active.
 * BuildOptionsScreen makes the root before the pages, because MainPage goes back to the root's
 * OptionsScreen component to add the graphics labels. Buttons and sliders carry listeners, JSON
 * that names a component and an operation on it, so the pages hold no behaviour of their own. The
 * wiring is by id string: an id used in a page and the reference to it in BuildOptionsScreen must
 * change together.
 */
#include "tools/citygen/options_screen.hpp"

#include "tools/citygen/ui_kit.hpp"

namespace citygen {
namespace {

// The ids are fixed, so a scene can hold one options screen; a second build would throw at the
// duplicate id check.
const std::string kOptions = "options";
const std::string kCanvas = "options-canvas";

// Op("Close") targets "#options/OptionsScreen" with the operation "Close".
Json Op(const std::string& op) {
    return Call("#" + kOptions + "/OptionsScreen", op);
}

// `y` is the top of the row, shared with the row's 52 high label. The slider is 40 high, so the 6
// added centres it: for the music row at 144 it runs from 150 to 190.
Obj VolumeSlider(Scene& s, const std::string& id, const std::string& parent, double y,
                 const std::string& op) {
    Obj slider = s.Object(id, parent);
    slider
        .Add("UiRect", {{"anchor", Vec2(0, 0)},
                        {"pivot", Vec2(0, 0)},
                        {"position", Vec2(180, y + 6)},
                        {"size", Vec2(520, 40)}})
        .Add("Slider", {{"minValue", 0},
                        {"maxValue", 1},
                        {"value", 1},
                        {"onValueChanged", Json::array({Op(op)})}});
    return slider;
}

// The pages' size: rows of finger-sized buttons (ui::kTouch), the sliders' rows between them.
constexpr double kPageWidth = 760, kPageHeight = 552;
// Tops of the rows, measured down from the page's top edge. The slider rows are 52 apart, the
// height of their labels, and the button rows 96 apart (256, 352, 448). ControlsPage also puts its
// back button at kRowBottom.
constexpr double kRowGraphics = 48, kRowMusic = 144, kRowEffects = 196, kRowButtons = 256,
                 kRowDeveloper = 352, kRowBottom = 448;

// Needs the "options" object and its OptionsScreen component to exist already, for the last
// statement.
void MainPage(Scene& s, const OptionsPlace& place) {
    const std::string page = "options-main";
    const double t = ui::kTouch;
    ui::Panel(s, page, kCanvas, ui::Centre(0, 0, kPageWidth, kPageHeight), "Opções (jogo pausado)");
    // Graphics: the six levels, lowest to highest; the current one is drawn in blue.
    ui::Label(s, "options-gfx-label", page, ui::TopLeft(24, kRowGraphics, 150, t), "Gráficos", 20,
              "left");
    const char* levels[6] = {"Muito baixo", "Baixo", "Médio", "Alto", "Muito alto", "Ultra"};
    Json labels = Json::array();
    // Ids count from 0 and operations from 1: "options-gfx0" calls Graficos1 and "options-gfx5"
    // calls Graficos6. The last button starts at 180 + 92 * 5 = 640 and ends at 726, inside the
    // page's 760.
    for (int n = 0; n < 6; ++n) {
        const std::string id = "options-gfx" + std::to_string(n);
        ui::Button(s, id, page, ui::TopLeft(180 + 92.0 * n, kRowGraphics, 86, t), levels[n],
                   {Call("#" + kOptions + "/graficos2", "Graficos" + std::to_string(n + 1))}, 14);
        labels.push_back("#" + id + "/Text");
    }
    ui::Label(s, "options-music-label", page, ui::TopLeft(24, kRowMusic, 150, 52), "Música", 20,
              "left");
    VolumeSlider(s, "options-music", page, kRowMusic, "SetMusicVolume");
    ui::Label(s, "options-effects-label", page, ui::TopLeft(24, kRowEffects, 150, 52), "Efeitos",
              20, "left");
    VolumeSlider(s, "options-effects", page, kRowEffects, "SetEffectsVolume");
    // Three across: the controls, the ads' privacy form and the banner switch.
    const double third = 228;
    // The columns step by 242, a 228 wide button and a gap of 14: 24, 266 and 508. The third ends
    // at 736, which leaves the same 24 margin at the right.
    ui::Button(s, "options-controls", page, ui::TopLeft(24, kRowButtons, third, t), "Controles",
               {Op("ShowControls")}, 18);
    ui::Button(s, "options-consent", page, ui::TopLeft(266, kRowButtons, third, t),
               "Privacidade dos anúncios", {Op("ShowConsentForm")}, 16);
    // The banner, where the ads are on: one of the two buttons shows, by the stored choice.
    ui::Group(s, "options-banner", page, ui::TopLeft(508, kRowButtons, third, t));
    // Both buttons cover the whole group and both are written active; the scene file itself does
    // not choose between them.
    ui::Button(s, "options-banner-on", "options-banner", ui::TopLeft(0, 0, third, t),
               "Mostrar o banner", {Op("BannerOn")}, 18);
    ui::Button(s, "options-banner-off", "options-banner", ui::TopLeft(0, 0, third, t),
               "Esconder o banner", {Op("BannerOff")}, 18);
    // Development builds only.
    ui::Button(s, "options-inspector", page, ui::TopLeft(24, kRowDeveloper, 340, t),
               "Inspetor de anúncios", {Op("OpenAdInspector")}, 16, false);
    // Made even when there is no money target, so that the developerRow reference still names an
    // existing object.
    ui::Group(s, "options-developer", page, ui::TopLeft(396, kRowDeveloper, 340, t), false);
    if (!place.money.empty())
        ui::Button(s, "options-money", "options-developer", ui::TopLeft(0, 0, 340, t),
                   "Dinheiro de teste (+35000)", {Call(place.money, "DINHEIROPOW")}, 16);
    ui::Button(s, "options-continue", page, ui::TopLeft(24, kRowBottom, 340, t), "Continuar",
               {Op("Close")}, 20);
    // The same test guards the leavePage field and the call of LeavePage, so this button is not
    // written without that page.
    if (!place.menuLoader.empty())
        ui::Button(s, "options-leave", page, ui::TopLeft(396, kRowBottom, 340, t),
                   "Voltar ao menu principal", {Op("AskLeave")}, 18);

    // The label list is complete only now, so it is added to the component made earlier. Get
    // throws if the object is missing, Fields if the component is.
    s.Get(kOptions).Fields("OptionsScreen")["qualityLabels"] = labels;
}

void ControlsPage(Scene& s) {
    const std::string page = "options-help";
    ui::Panel(s, page, kCanvas, ui::Centre(0, 0, kPageWidth, kPageHeight), "Controles", false);
    const char* lines[] = {
        "Teclado: W A S D ou setas para andar e dirigir",
        "Shift: correr (a pé), empinar (moto)   Espaço: pular, freio de mão",
        "Esc: pausa e opções   F11: tela cheia",
        "Tela de toque: a cruz de passos a pé; os pedais e o volante ao dirigir",
        "Controle: alavanca esquerda e gatilhos; Start: pausa",
        "Chegue perto de um carro e toque em Entrar; use o GPS para os destinos",
        "Empregos no pátio; posto, oficina e concessionária no centro",
    };
    // Seven lines, 52 apart, have their tops at 48 to 360, and the last ends at 400. An eighth
    // would run from 412 to 452 and overlap the back button at 448.
    double y = 48;
    int n = 0;
    for (const char* line : lines) {
        ui::Label(s, page + "-line" + std::to_string(n++), page, ui::TopLeft(24, y, 712, 40), line,
                  18, "left");
        y += 52;
    }
    ui::Button(s, "options-help-back", page, ui::TopLeft(210, kRowBottom, 340, ui::kTouch),
               "Voltar", {Op("ShowOptions")}, 20);
}

// Call this only with a menuLoader that is not empty: it becomes the target of the "yes" button's
// second listener.
void LeavePage(Scene& s, const OptionsPlace& place) {
    const std::string page = "options-leave-ask";
    ui::Panel(s, page, kCanvas, ui::Centre(0, 0, 560, 240), "Voltar ao menu principal?", false);
    ui::Label(s, page + "-text", page, ui::TopLeft(20, 56, 520, 44),
              "Seu dinheiro e seus veículos ficam guardados.", 18);
    // Two listeners on one button, with Close listed ahead of the scene change.
    ui::Button(s, "options-leave-yes", page, ui::TopLeft(20, 136, 250, ui::kTouch), "Sim, sair",
               {Op("Close"), Call(place.menuLoader, "ChangeScene", "menu")}, 20);
    ui::Button(s, "options-leave-no", page, ui::TopLeft(290, 136, 250, ui::kTouch), "Não",
               {Op("ShowOptions")}, 20);
}

}  // namespace

// It just builds a reference, so it can be called before the options screen exists; MenuText does
// so for its options button.
Json OpenOptions() {
    return Op("Open");
}

// The references below name objects that are made later. They are plain strings and nothing here
// checks them, so a misspelt id goes into the file unnoticed.
void BuildOptionsScreen(Scene& s, const OptionsPlace& place) {
    Json fields = {{"screen", "#" + kCanvas},
                   {"mainPage", "#options-main"},
                   {"controlsPage", "#options-help"},
                   {"musicSlider", "#options-music/Slider"},
                   {"effectsSlider", "#options-effects/Slider"},
                   {"bannerRow", "#options-banner"},
                   {"bannerOnButton", "#options-banner-on"},
                   {"bannerOffButton", "#options-banner-off"},
                   {"adInspectorButton", "#options-inspector"},
                   {"developerRow", "#options-developer"}};
    if (!place.menuLoader.empty()) fields["leavePage"] = "#options-leave-ask";
    s.Object(kOptions).Add("OptionsScreen", fields).Add("graficos2");
    // Over every other screen; the backdrop takes the clicks meant for what lies under it.
    ui::Canvas(s, kCanvas, kOptions, 50, false);
    // The canvas is written inactive, so the screen starts closed. Its sort order is 50, against 5
    // for the menu's own canvas.
    ui::Panel(s, "options-backdrop", kCanvas, ui::Fill(), "");
    MainPage(s, place);
    ControlsPage(s);
    if (!place.menuLoader.empty()) LeavePage(s, place);
}

// The AudioSource finds its clip by the name "Music", so both strings must match. A second call on
// the same scene throws on the object id "music".
void BuildMusic(Scene& s) {
    s.Clip("Music", {{"sound", "tune"}, {"length", 32.0}});
    s.Object("music").Add("AudioSource", {{"clip", "Music"},
                                          {"channel", "music"},
                                          {"loop", true},
                                          {"playOnAwake", true},
                                          {"volume", 0.35}});
}

}  // namespace citygen
