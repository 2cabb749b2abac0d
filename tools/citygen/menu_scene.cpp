// The menu, the first scene: play, the options, the player's name, the bonus code, the graphics
// level, the maker's pages (online only) and quit, over a small street scene, with music.

#include "tools/citygen/city.hpp"
#include "tools/citygen/options_screen.hpp"
#include "tools/citygen/ui_kit.hpp"

namespace citygen {

std::string MenuText() {
    Scene s("Avenida's menu, written by tools/citygen; see docs/city.md.");
    Rng rng(7);
    City city{s, Plan{}, rng, 7};
    BuildMaterials(city);
    s.Object("data").Tag("DATA").Add("DataGame").Add("data");
    s.Object("ads")
        .Add("AdManager", {{"useBanner", true}, {"disableAds", false}})
        .Add("GDPRScript");
    s.Object("online").Add("checarConeccao", {{"desativar", "#menu-web"}});
    s.Object("menu-banner").Add("chamarbanner");  // the menu shows a banner each time it opens
    s.Object("app")
        .Add("Menu")
        .Add("ApplicationManager")
        .Add("webbuton", {{"linkNotice", "#menu-web-notice/Text"}})
        .Add("graficos2");

    // A street behind the menu, seen from the middle of the road.
    Obj cam = s.Object("menu-camera");
    cam.Pos({0, 2.2, -34}).Rot({3, 0, 0});
    cam.Add("Camera", {{"depth", 0}, {"fieldOfView", 55}, {"clearColor", Colour(0.5, 0.62, 0.85)}});
    Box(city, "menu-ground", "", {0, -0.25, 40}, {200, 0.5, 200}, mat::kConcrete);
    Box(city, "menu-road", "", {0, 0.01, 40}, {10, 0.02, 200}, mat::kAsphalt, false);
    Box(city, "menu-line", "", {0, 0.03, 40}, {0.2, 0.02, 200}, mat::kLine, false);
    for (int n = 0; n < 12; ++n) {
        const double side = n % 2 ? 1 : -1, z = -14 + 16.0 * (n / 2);
        const double w = rng.Range(8, 12);
        Building(city, "menu-building" + std::to_string(n), "", {side * (9 + w / 2), 0, z}, w,
                 rng.Range(10, 14), rng.Range(10, 34));
    }
    CarModel(city, "menu-car", "", {2.5, 0, -22}, 8, 1, mat::Paint(0));
    CarModel(city, "menu-car2", "", {-2.5, 0, -6}, 180, 2, mat::Paint(7));

    ui::Canvas(s, "menu", "", 5).Add("Dinheiro", {{"MoneyUI", "#menu-money/Text"}});
    ui::Panel(s, "menu-money-plate", "menu", ui::TopLeft(16, 12, 290, 52), "");
    ui::Label(s, "menu-money", "menu-money-plate", ui::TopLeft(14, 6, 270, 40), "", 30, "left");
    ui::Panel(s, "menu-title-plate", "menu", ui::Top(0, 64, 420, 90), "");
    ui::Label(s, "menu-title", "menu-title-plate", ui::TopLeft(0, 5, 420, 80), "AVENIDA", 64);
    // Play and quit in the middle; the player's name and the bonus code at the left, the
    // graphics and the maker's pages at the right, all starting level with the play button.
    const double top = 170, pitch = ui::kTouchPitch;
    ui::Button(s, "menu-play", "menu", ui::Top(0, top, 320, ui::kTouch), "Jogar",
               {Call("#app/Menu", "ChangeScene", "city")}, 30);
    ui::Button(s, "menu-options", "menu", ui::Top(0, top + pitch, 320, ui::kTouch), "Opções",
               {OpenOptions()}, 20);
    ui::Button(s, "menu-quit", "menu", ui::Top(0, top + 2 * pitch, 320, ui::kTouch), "Sair do jogo",
               {Call("#app/ApplicationManager", "Quit")}, 20);

    // The player's name.
    const std::string name = "menu-name";
    const double nameHeight = 48 + pitch + 52;
    ui::Panel(s, name, "menu", ui::TopLeft(24, top, 400, nameHeight), "Seu nome");
    ui::Field(s, "menu-name-field", name, ui::TopLeft(20, 48, 250, ui::kTouch), "Digite seu nome",
              20);
    ui::Button(s, "menu-name-save", name, ui::TopLeft(280, 48, 100, ui::kTouch), "Salvar",
               {Call("#menu-name-keeper/nomedoplayer", "salvar")});
    ui::Label(s, "menu-name-shown", name, ui::TopLeft(20, 48 + pitch, 360, 44), "", 22, "left");
    s.Object("menu-name-keeper")
        .Add("nomedoplayer", {{"DIGITADORDETEXTO", "#menu-name-field/InputField"},
                              {"MOSTRARNOME", "#menu-name-shown/Text"}});
    // The bonus code.
    const std::string code = "menu-code";
    ui::Panel(s, code, "menu", ui::TopLeft(24, top + nameHeight + 16, 400, 56 + ui::kTouch + 30),
              "Código de bônus");
    ui::Field(s, "menu-code-field", code, ui::TopLeft(20, 48, 250, ui::kTouch), "Código", 24);
    ui::Button(s, "menu-code-redeem", code, ui::TopLeft(280, 48, 100, ui::kTouch), "Resgatar");
    // The code itself is the game setting "bonusCode", never scene data.
    ui::Label(s, "menu-code-message", code, ui::TopLeft(20, 48 + ui::kTouch + 2, 360, 30), "", 18,
              "left");
    s.Object("menu-code-keeper")
        .Add("dinheirocodigo", {{"codigo", "#menu-code-field/InputField"},
                                {"gerar", "#menu-code-redeem/Button"},
                                {"mensagem", "#menu-code-message/Text"}});
    // Graphics: six levels, lowest to highest.
    const std::string gfx = "menu-graphics";
    const double gfxHeight = 56 + pitch + ui::kTouch;
    ui::Panel(s, gfx, "menu", ui::TopRight(24, top, 400, gfxHeight), "Gráficos");
    const char* levels[6] = {"Muito baixo", "Baixo", "Médio", "Alto", "Muito alto", "Ultra"};
    Json marks = Json::array();
    for (int n = 0; n < 6; ++n) {
        ui::Button(s, "menu-gfx" + std::to_string(n), gfx,
                   ui::TopLeft(20 + 125.0 * (n % 3), 48 + pitch * (n / 3), 115, ui::kTouch),
                   levels[n], {Call("#app/graficos2", "Graficos" + std::to_string(n + 1))}, 16);
        marks.push_back("#menu-gfx" + std::to_string(n) + "/Text");
    }
    // The level in use is drawn in blue.
    s.Get(gfx).Add("QualityMark", {{"labels", marks}});
    // The maker's pages, shown only online.
    ui::Group(s, "menu-web", "menu");
    const std::string web = "menu-web-panel";
    // Its buttons, and below them a notice for a link that cannot be opened.
    ui::Panel(s, web, "menu-web", ui::TopRight(24, top + gfxHeight + 16, 400, 56 + ui::kTouch + 28),
              "Siga o jogo");
    const char* pages[4][2] = {{"YouTube", "btnYT"},
                               {"Instagram", "btnInsta"},
                               {"TikTok", "btntiktok"},
                               {"Suporte", "btnsuporte"}};
    for (int n = 0; n < 4; ++n)
        ui::Button(s, "menu-web" + std::to_string(n), web,
                   ui::TopLeft(12 + 95.0 * n, 48, 88, ui::kTouch), pages[n][0],
                   {Call("#app/webbuton", pages[n][1])}, 15);
    // Empty until a link cannot be opened (no browser on the machine): then it says so.
    ui::Label(s, "menu-web-notice", web, ui::TopLeft(12, 48 + ui::kTouch + 2, 376, 28), "", 13);
    BuildOptionsScreen(s, {"", "#menu/Dinheiro"});
    BuildMusic(s);
    return s.Text();
}

}  // namespace citygen
