// What the workshop and the sound trailer do to one car: the counters' components on the car and
// their screens on the car's driving screen. Each car has its own set, so that the counters
// switch that car's camera off and fit that car; the zones in the workshop show the set of the
// car that drives in (the other cars' screens are off while they are not driven).

#include <array>

#include "tools/citygen/city.hpp"
#include "tools/citygen/ui_kit.hpp"

namespace citygen {
namespace {

// Builds one car's workshop and sound trailer screens, then adds the components that work them.
// The two halves meet through ids: many buttons are made without an action and handed to a
// component by a text reference, while others carry their calls in onClick. The screens have to
// come first, because the wheel catalogue fetches some of their objects and rewrites them. Money,
// save keys and models are settled by the components' fields, whose lists run in parallel and are
// read by model index.
const char* kWheels[4] = {"fl", "fr", "rl", "rr"};

// Refers to the Button component, where fields such as BotaoProximo are given the bare object
// instead. Btn(0, "rodas-buy") gives "#car0-rodas-buy/Button"; PagedShop makes that id by adding
// "-buy" to the panel's, so the two spellings must change together.
std::string Btn(int k, const std::string& part) {
    return "#" + CarPart(k, part) + "/Button";
}

// Refers to the Text component of a label that a component fills in, such as a price; the part
// name has to be one that Screens used.
std::string Txt(int k, const std::string& part) {
    return "#" + CarPart(k, part) + "/Text";
}

// For fields that take a list although one object serves every entry. The list starts as an array,
// so n = 0 gives an empty array and not null.
Json Repeat(const std::string& ref, int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(ref);
    return list;
}

// A paged shop's grid: three columns of finger-sized buttons under the title, four rows, so the
// screen ends above the steering pedals.
constexpr double kColumn = 124, kColumnStep = 138;
// Columns start at 20, 158 and 296, with 14 between them. The last ends at 420, which leaves a
// margin of 20 in a panel 440 wide, equal to the left one.
double ColumnX(int c) {
    return 20 + kColumnStep * c;
}
// Also used for panel heights: RowY of the number of rows is where the next row would start, so a
// panel grows with kTouchPitch.
double RowY(int r) {
    return 48 + ui::kTouchPitch * r;
}
// A button over several columns takes in the gaps between them: two columns give 124 + 138 = 262,
// so Cell(1, 3, 2) runs from 158 to 420, flush with the third column.
ui::Rect Cell(int column, int row, int columns = 1) {
    return ui::TopLeft(ColumnX(column), RowY(row), kColumn + kColumnStep * (columns - 1),
                       ui::kTouch);
}

// A shop screen that pages models: previous, the model's number and price, next; buy and take it
// for an ad; the shop's own row (row 2, and what is left of row 1); leave; and a not-enough-money
// notice over the first two rows.
void PagedShop(City& city, int k, const std::string& shop, const std::string& title) {
    Scene& s = city.scene;
    const std::string panel = CarPart(k, shop);
    // Four rows, 0 to 3: the height comes to 56 + 4 * kTouchPitch, the same sum as the sound
    // trailer's panel.
    ui::Panel(s, panel, CarPart(k, "canvas"), ui::TopLeft(24, 112, 440, RowY(4) - 8 + 16), title,
              false);
    // Paging, buying, the ad and leaving get no action here, because this layout serves two shops;
    // Components hands the buttons to the component of the shop concerned.
    ui::Button(s, panel + "-prev", panel, Cell(0, 0), "< Anterior");
    const double info = ColumnX(1);
    ui::Label(s, panel + "-model-label", panel, ui::TopLeft(info, RowY(0) + 4, 66, 40), "Modelo",
              17, "left");
    ui::Label(s, panel + "-model", panel, ui::TopLeft(info + 66, RowY(0) + 4, 58, 40), "0", 22,
              "left");
    ui::Label(s, panel + "-price-label", panel, ui::TopLeft(info, RowY(0) + 44, 66, 40), "Preço",
              17, "left");
    // The middle column's 124 is split 66 + 58 for the model but 56 + 68 for the price, which has
    // more digits; both numbers end at 282.
    ui::Label(s, panel + "-price", panel, ui::TopLeft(info + 56, RowY(0) + 44, 68, 40), "0", 22,
              "left");
    ui::Button(s, panel + "-next", panel, Cell(2, 0), "Próximo >");
    ui::Button(s, panel + "-buy", panel, Cell(0, 1), "Comprar");
    ui::Button(s, panel + "-ad", panel, Cell(1, 1), "Grátis (anúncio)", {}, 15);
    ui::Button(s, panel + "-leave", panel, Cell(1, 3, 2), "Voltar à oficina");
    // A child of the shop's panel, handed to the shop's component as DinheiroInsuficiente. It is
    // 296 + 124 - 20 = 400 wide and leaves rows 2 and 3 uncovered; OK hides the notice alone and
    // the shop stays open.
    const std::string notice = panel + "-nomoney";
    ui::Panel(s, notice, panel,
              ui::TopLeft(ColumnX(0), RowY(0), ColumnX(2) + kColumn - ColumnX(0),
                          ui::kTouchPitch + ui::kTouch),
              "Dinheiro insuficiente", false);
    ui::Button(s, notice + "-ok", notice, ui::TopLeft(120, 48, 160, ui::kTouch), "OK",
               {ui::Hide(notice)});
}

// All the panels hang on the car's canvas at the same corner (24, 112), so two shown together
// overlap. A new panel needs actions for both opening it and bringing back the one it replaces.
void Screens(City& city, int k) {
    Scene& s = city.scene;
    const std::string id = CarId(k), canvas = CarPart(k, "canvas");
    // The prompt the workshop bay shows, and the workshop's own screen.
    const std::string prompt = CarPart(k, "ws-prompt");
    // Where the workshop's own screens open, so each of them takes the prompt's place.
    ui::Panel(s, prompt, canvas, ui::TopLeft(24, 112, 300, 56 + ui::kTouch), "Oficina", false);
    ui::Button(
        s, CarPart(k, "ws-enter"), prompt, ui::TopLeft(20, 48, 260, ui::kTouch),
        "Entrar na oficina",
        {Call("#" + id + "/entraresairoficina", "entraroficina"), ui::Show(CarPart(k, "oficina"))});
    const std::string shop = CarPart(k, "oficina");
    const double pitch = ui::kTouchPitch;
    // Two columns: the counters at the left, the workshop's own services (city_payments.cpp) at
    // the right, leaving at the bottom right.
    ui::Panel(s, shop, canvas, ui::TopLeft(24, 112, 572, RowY(3) - 8 + 16), "Oficina", false);
    // Neither this button nor ws-wheels has an action: the shop components take them as "entrar",
    // and WheelCatalogue writes its own for ws-wheels. Paint has no shop component, so its button
    // swaps the panels itself.
    ui::Button(s, CarPart(k, "ws-sound"), shop, ui::TopLeft(20, RowY(0), 260, ui::kTouch), "Som");
    ui::Button(s, CarPart(k, "ws-paint"), shop, ui::TopLeft(20, RowY(1), 260, ui::kTouch),
               "Pintura", {ui::Show(CarPart(k, "paint")), ui::Hide(shop)});
    ui::Button(s, CarPart(k, "ws-wheels"), shop, ui::TopLeft(20, RowY(2), 260, ui::kTouch),
               "Rodas e aro");
    // Third row of the right column, which runs from 292 to 552; rows 0 and 1 above it are left
    // free.
    ui::Button(s, CarPart(k, "ws-leave"), shop, ui::TopLeft(292, RowY(2), 260, ui::kTouch),
               "Sair da oficina",
               {Call("#" + id + "/entraresairoficina", "sairoficina"), ui::Hide(shop)});

    PagedShop(city, k, "som", "Som automotivo");
    const std::string texture = CarPart(k, "som-texture");
    // The group stands at RowY(2), so its children are placed from 0. Being one object, the whole
    // row can be handed over as "paneltextura" without touching the rest of the shop.
    ui::Group(s, texture, CarPart(k, "som"), ui::TopLeft(0, RowY(2), 440, ui::kTouch));
    ui::Button(s, CarPart(k, "tex-prev"), texture, ui::TopLeft(ColumnX(0), 0, kColumn, ui::kTouch),
               "< Capa");
    ui::Label(s, CarPart(k, "tex-label"), texture, ui::TopLeft(ColumnX(1), 4, 66, 80), "Capa", 20,
              "left");
    ui::Label(s, CarPart(k, "tex-number"), texture, ui::TopLeft(ColumnX(1) + 66, 4, 58, 80), "0",
              24, "left");
    ui::Button(s, CarPart(k, "tex-next"), texture, ui::TopLeft(ColumnX(2), 0, kColumn, ui::kTouch),
               "Capa >");

    PagedShop(city, k, "rodas", "Rodas");
    const std::string wheels = CarPart(k, "rodas");
    // The wheel shop fills the cells PagedShop leaves free: the third of row 1, all of row 2 and
    // the first of row 3. Saving and the caps call the car directly, while the two size buttons
    // are handed to tamanhoaro.
    ui::Button(s, CarPart(k, "caps-on"), wheels, Cell(2, 1), "Calotas",
               {Call("#" + id + "/calotasoficina", "colocarcalotas")});
    ui::Button(s, CarPart(k, "aro-down"), wheels, Cell(0, 2), "Aro -");
    ui::Button(s, CarPart(k, "aro-up"), wheels, Cell(1, 2), "Aro +");
    ui::Button(s, CarPart(k, "aro-save"), wheels, Cell(2, 2), "Salvar aro",
               {Call("#" + id + "/tamanhoaro", "sairesalvar")});
    ui::Button(s, CarPart(k, "caps-off"), wheels, Cell(0, 3), "Sem calotas",
               {Call("#" + id + "/calotasoficina", "tirarcalotas")});

    // Paint: eight of the paints, and the finish sliders.
    const std::string paint = CarPart(k, "paint");
    // Two rows of colours, the two finish sliders, and the way back.
    const double sliderTop = 48 + 2 * pitch, leaveTop = sliderTop + 2 * 52;
    ui::Panel(s, paint, canvas, ui::TopLeft(24, 112, 440, leaveTop + ui::kTouch + 16), "Pintura",
              false);
    for (int n = 0; n < 8; ++n) {
        // Every third paint, 0 to 21, which stays below kPaints. The label counts from 1 but
        // SetColor gets the index: n = 5 reads "Cor 16", sends 15 and stands in the second column
        // of the second row. A ninth button would start a third row, where the sliders are.
        const int number = n * 3;
        ui::Button(s, CarPart(k, "paint" + std::to_string(n)), paint,
                   ui::TopLeft(20 + 102.0 * (n % 4), 48 + pitch * (n / 4), 94, ui::kTouch),
                   "Cor " + std::to_string(number + 1),
                   {Call("#" + id + "/SetMaterialManager", "SetColor", number)});
    }
    // Object part, label, and the method called on the body's BrilhoMaterial. The method is looked
    // up as text, so it must match that component's spelling.
    const char* sliders[2][3] = {{"paint-metal", "Metálico", "SetValuemetalico"},
                                 {"paint-gloss", "Brilho", "ValueBrilho"}};
    // Each slider is 44 tall on a step of 52. The leave button's place allows for exactly two, so
    // a third needs leaveTop and the panel moved down too.
    for (int n = 0; n < 2; ++n) {
        // A finger's height, so a thumb can take the handle.
        const double y = sliderTop + 52.0 * n;
        ui::Label(s, CarPart(k, sliders[n][0]) + "-label", paint, ui::TopLeft(20, y, 120, 44),
                  sliders[n][1], 20, "left");
        Obj slider = s.Object(CarPart(k, sliders[n][0]), paint);
        slider
            .Add("UiRect", {{"anchor", Vec2(0, 0)},
                            {"pivot", Vec2(0, 0)},
                            {"position", Vec2(140, y)},
                            {"size", Vec2(280, 44)}})
            .Add("Slider",
                 {{"minValue", 0},
                  {"maxValue", 1},
                  {"value", n == 0 ? 0.55 : 0.75},
                  {"onValueChanged", Json::array({Call("#" + CarPart(k, "body") + "/BrilhoMaterial",
                                                       sliders[n][2])})}});
    }
    ui::Button(s, CarPart(k, "paint-leave"), paint, ui::TopLeft(20, leaveTop, 400, ui::kTouch),
               "Voltar à oficina", {ui::Hide(paint), ui::Show(shop)});

    // The sound trailer, where it is parked.
    const std::string trailer = CarPart(k, "paredao");
    const std::string box = "#" + id + "/CARRETINHA_PAREDAO";
    ui::Panel(s, trailer, canvas, ui::TopLeft(24, 112, 300, 56 + 4 * pitch), "Paredão", false);
    // Button part, label, and the method called on the car's CARRETINHA_PAREDAO.
    // StoreKeepingTheGate later appends to the onClick of the first two, so their names and action
    // lists must stay.
    const char* actions[4][3] = {{"paredao-hitch", "Engatar paredão", "engatar"},
                                 {"paredao-unhitch", "Desengatar", "desengatar"},
                                 {"paredao-look", "Ver de perto", "customizar"},
                                 {"paredao-back", "Voltar à câmera", "saircustomizar"}};
    for (int n = 0; n < 4; ++n)
        ui::Button(s, CarPart(k, actions[n][0]), trailer,
                   ui::TopLeft(20, 48 + pitch * n, 260, ui::kTouch), actions[n][1],
                   {Call(box, actions[n][2])});
}

// The SUV and the saloon try the wheels on for free (SelecaoRodas): every model, nothing to buy
// and nothing kept, so their wheel screen has only the browse buttons and the way back.
constexpr int kCatalogueCars = 3;

// Turns the paged wheel screen into a free one instead of building another. It takes the four
// wheels' model lists in the order fl, fr, rl, rr.
void WheelCatalogue(City& city, int k, const std::array<Json, 4>& wheels) {
    Scene& s = city.scene;
    // One flat list, model by model: the entry for model m and wheel w is at 4 * m + w, so model 2
    // takes entries 8 to 11 and the list holds 56. Swapping the loops would group by wheel
    // instead.
    Json rodas = Json::array();
    for (int m = 0; m < kWheelModels; ++m)
        for (const Json& wheel : wheels)
            rodas.push_back(wheel[static_cast<std::size_t>(m)]);
    s.Get(CarId(k)).Add("SelecaoRodas", {{"Rodas", rodas},
                                         {"BotaoProximo", "#" + CarPart(k, "rodas-next")},
                                         {"BotaoAnterior", "#" + CarPart(k, "rodas-prev")}});
    const std::string panel = CarPart(k, "rodas");
    // What deals with prices and buying is switched off rather than left out, since PagedShop
    // makes it for every car.
    for (const char* part : {"-model-label", "-model", "-price-label", "-price", "-buy", "-ad"})
        s.Get(panel + part).Active(false);
    s.Get(panel + "-title").Fields("Text")["text"] = "Rodas: catálogo grátis";
    ui::Label(s, panel + "-free", panel, ui::TopLeft(20, 50, 400, 40),
              "Experimente à vontade: nada se paga nem se guarda", 16);
    // A reference, so the assignment lands in the scene's button. It replaces the list: this car
    // has no selecionarrodas to swap the panels.
    auto& open = s.Get(CarPart(k, "ws-wheels")).Fields("Button")["onClick"];
    open = Json::array({ui::Show(panel), ui::Hide(CarPart(k, "oficina"))});
    auto& leave = s.Get(panel + "-leave").Fields("Button")["onClick"];
    leave = Json::array({ui::Hide(panel), ui::Show(CarPart(k, "oficina"))});
}

void Components(City& city, int k) {
    Obj car = city.scene.Get(CarId(k));
    const std::string id = CarId(k);
    // Entry m is the same model on each wheel: wheelsOf("fl") for car 0 has "#car0-wheel-fl-s2" at
    // index 2.
    auto wheelsOf = [&](const char* wheel) {
        Json list = Json::array();
        for (int m = 0; m < kWheelModels; ++m)
            list.push_back("#" + CarPart(k, std::string("wheel-") + wheel) + "-s" +
                           std::to_string(m));
        return list;
    };
    // These buttons also go to the shop components or carry panel actions of their own; this
    // component is the one given the cameras. The five entries of each camera list are the same
    // object, so each index leads to the same view.
    car.Add("oficinafuncional", {{"oficinamecanica", Btn(k, "ws-wheels")},
                                 {"oficinapintura", Btn(k, "ws-paint")},
                                 {"lojadesom", Btn(k, "ws-sound")},
                                 {"sairsom", Btn(k, "som-leave")},
                                 {"sairmecanica", Btn(k, "rodas-leave")},
                                 {"sairpintura", Btn(k, "paint-leave")},
                                 {"cameraVDR", "#" + CarPart(k, "rig")},
                                 {"camerasom", Repeat("#workshop-cam-sound", 5)},
                                 {"camerapintura", Repeat("#workshop-cam-paint", 5)},
                                 {"identificar", "#" + ids::kChooser + "/escolhercarro"}});
    car.Add("entraresairoficina", {{"carro", "#" + id + "/Rigidbody"}});
    // Despite its name, the constant is the first index with the catalogue: cars 0 to 2 buy
    // wheels, cars 3 and 4 only try them. A car gets one of the two components, as both take the
    // same browse buttons.
    if (k >= kCatalogueCars) {
        WheelCatalogue(city, k, {wheelsOf("fl"), wheelsOf("fr"), wheelsOf("rl"), wheelsOf("rr")});
    } else {
        Json prices = Json::array();
        // The first four prices come from the table, the rest rise by 300: model 4 costs 2900 and
        // model 13 costs 5600. The table is indexed only when m < 4, so it is never read past its
        // end.
        for (int m = 0; m < kWheelModels; ++m)
            prices.push_back(m < 4 ? std::array{0, 900, 1600, 2600}[m] : 2600 + 300 * (m - 3));
        // Save keys count cars from 1, so car 0 uses "rodasCarro1". The model count passed is the
        // last index, 13, not 14; the four wheel lists and the prices must keep one entry per
        // model.
        car.Add("selecionarrodas", {{"keydasrodasdocarro", "rodasCarro" + std::to_string(k + 1)},
                                    {"direitafrente", wheelsOf("fr")},
                                    {"esquerdafrente", wheelsOf("fl")},
                                    {"direitatras", wheelsOf("rr")},
                                    {"esquerdatras", wheelsOf("rl")},
                                    {"quantidadederodas", kWheelModels - 1},
                                    {"valoresrodas", prices},
                                    {"mostrarvalorrodas", Txt(k, "rodas-price")},
                                    {"modelorodas", Txt(k, "rodas-model")},
                                    {"panelrodas", "#" + CarPart(k, "rodas")},
                                    {"paneloficina", "#" + CarPart(k, "oficina")},
                                    {"DinheiroInsuficiente", "#" + CarPart(k, "rodas-nomoney")},
                                    {"BotaoProximo", "#" + CarPart(k, "rodas-next")},
                                    {"BotaoAnterior", "#" + CarPart(k, "rodas-prev")},
                                    {"comprar", Btn(k, "rodas-buy")},
                                    {"sair", Btn(k, "rodas-leave")},
                                    {"entrar", Btn(k, "ws-wheels")},
                                    {"btnsimanuncio", Btn(k, "rodas-ad")},
                                    {"ads", "#" + ids::kControlAd + "/ControlAd"}});
    }
    // Each corner is named twice, as collider and as wheel, and the pair must agree: wc-fr goes
    // with wheel-fr.
    car.Add("tamanhoaro", {{"coliderfrentedireita", "#" + CarPart(k, "wc-fr")},
                           {"coliderfrenteesquerda", "#" + CarPart(k, "wc-fl")},
                           {"colidertrasdireita", "#" + CarPart(k, "wc-rr")},
                           {"colidertrasesquerda", "#" + CarPart(k, "wc-rl")},
                           {"rodafrentedireita", "#" + CarPart(k, "wheel-fr")},
                           {"rodafrenteesquerda", "#" + CarPart(k, "wheel-fl")},
                           {"rodatrasdireita", "#" + CarPart(k, "wheel-rr")},
                           {"rodatrasesquerda", "#" + CarPart(k, "wheel-rl")},
                           {"quantidadetamanhos", 1.3},
                           {"quantidadealmentar", 0.1},
                           {"keysalvar", "aroCarro" + std::to_string(k + 1)},
                           {"Aumentar", Btn(k, "aro-up")},
                           {"dminuir", Btn(k, "aro-down")}});
    // The caps are fields numbered 1 to 8, two to a wheel in kWheels' order: the second cap of
    // "rl" (w = 2, h = 1) is "calota6". Reordering kWheels would renumber them.
    Json caps = {{"keydosave", "calotasCarro" + std::to_string(k + 1)}};
    for (int w = 0; w < 4; ++w)
        for (int h = 0; h < 2; ++h)
            caps["calota" + std::to_string(w * 2 + h + 1)] =
                "#" + CarPart(k, std::string("wheel-") + kWheels[w]) + "-cap" + std::to_string(h);
    car.Add("calotasoficina", caps);
    Json boxes = Json::array();
    for (int m = 0; m < 4; ++m)
        boxes.push_back("#" + CarPart(k, "sound") + "-box" + std::to_string(m));
    // Four boxes and four prices, with 3 as the last index; adding a box means changing all three.
    // "veiculo" is the bare id, without the "#" that references carry.
    car.Add("oficinasom", {{"caixas", boxes},
                           {"valoressom", Json::array({0, 1200, 2500, 4200})},
                           {"mostrarvalorsom", Txt(k, "som-price")},
                           {"modelosom", Txt(k, "som-model")},
                           {"panelsom", "#" + CarPart(k, "som")},
                           {"paneloficina", "#" + CarPart(k, "oficina")},
                           {"DinheiroInsuficiente", "#" + CarPart(k, "som-nomoney")},
                           {"BotaoProximo", "#" + CarPart(k, "som-next")},
                           {"BotaoAnterior", "#" + CarPart(k, "som-prev")},
                           {"comprar", Btn(k, "som-buy")},
                           {"sair", Btn(k, "som-leave")},
                           {"entrar", Btn(k, "ws-sound")},
                           {"btnsimanuncio", Btn(k, "som-ad")},
                           {"veiculo", id},
                           {"keydosave", "somCarro" + std::to_string(k + 1)},
                           {"quantidadedesons", 3},
                           {"ads", "#" + ids::kControlAd + "/ControlAd"}});
    // Every car's component names the same speaker material, so the texture is not kept apart by
    // car. As with the boxes, 3 is the last index of the four textures.
    car.Add("mudartexturas",
            {{"materialmudar", mat::kSpeaker},
             {"texturas", Json::array({"Speaker0", "Speaker1", "Speaker2", "Speaker3"})},
             {"proximo", Btn(k, "tex-next")},
             {"anterior", Btn(k, "tex-prev")},
             {"paneltextura", "#" + CarPart(k, "som-texture")},
             {"somdatextura", "#" + CarPart(k, "sound")},
             {"quantidadetexturas", 3},
             {"mostrartexturaatual", Txt(k, "tex-number")}});
    car.Add("verificadorsom", {{"paneltextura", "#" + CarPart(k, "som-texture")},
                               {"som", "#" + CarPart(k, "sound")}});
    // The parked trailer, its camera and the jobs gate are single objects that all the cars refer
    // to; the towed trailer and the speaker wall are the car's own.
    car.Add("CARRETINHA_PAREDAO", {{"caretinhaparada", "#sound-trailer-parked"},
                                   {"carretinhacarro", "#" + CarPart(k, "sound-trailer")},
                                   {"paredaocarretinha", "#" + CarPart(k, "speaker-wall")},
                                   {"cameracarro", "#" + CarPart(k, "cam-chase") + "/CarCamera"},
                                   {"cameracustomizar", "#sound-trailer-cam"},
                                   {"portaoempregos", "#jobs-gate-closed"}});
}

}  // namespace

// k runs from 0 to kCars - 1 and decides the ids, the save keys and the kind of wheel shop. A
// second call for the same car would use the same ids again.
void BuildCarShops(City& city, int k) {
    Screens(city, k);
    Components(city, k);
}

}  // namespace citygen
