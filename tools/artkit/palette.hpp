#pragma once
// The game's palette (sRGB, as chosen): a sunny coastal town in a few clean colours. Srgb()
// turns them into the linear colours materials and vertex colours hold.

namespace artkit::palette {

// Facades, their trim and window frames.
inline constexpr unsigned kSand = 0xF2E3C6, kApricot = 0xF7B267, kCoral = 0xF4845F,
                          kSeaBlue = 0x7EC4CF, kMint = 0xB8E0D2, kWhite = 0xFFFFFF,
                          kYellow = 0xE9D985, kTrim = 0xFAFAFA;
inline constexpr unsigned kFacades[] = {kSand, kApricot, kCoral, kSeaBlue, kMint, kWhite, kYellow};
inline constexpr unsigned kGlass = 0x2E4A62, kRoofTile = 0x9C6644, kRoofConcrete = 0x8D99AE;
// Streets.
inline constexpr unsigned kAsphalt = 0x3A3D42, kSidewalk = 0xC9C5BA, kCurb = 0xA8A39A,
                          kMarkWhite = 0xF5F5F5, kMarkYellow = 0xF2C14E;
// Nature.
inline constexpr unsigned kGrass = 0x7BB661, kLeaves = 0x4F9D4A, kLeavesDark = 0x2F7D32,
                          kTrunk = 0x7A5230, kBeachSand = 0xEBD9A6, kSeaDeep = 0x1E88B5,
                          kSeaShallow = 0x57C3D8;
// Car paints: saturated but not neon.
inline constexpr unsigned kPaintRed = 0xD7263D, kPaintBlue = 0x1B98E0, kPaintYellow = 0xF4D35E,
                          kPaintBlack = 0x2E2E2E, kPaintWhite = 0xF5F5F5, kPaintGreen = 0x3BB273;
inline constexpr unsigned kPaints[] = {kPaintRed,   kPaintBlue,  kPaintYellow,
                                       kPaintBlack, kPaintWhite, kPaintGreen};
// Details: tyres, rims, trim, lamps.
inline constexpr unsigned kTyre = 0x262626, kRim = 0xD0D3D6, kDarkTrim = 0x2B2D30,
                          kBumper = 0x4A4E54, kHeadLamp = 0xFFF4D6, kTailLamp = 0xC8102E,
                          kAmber = 0xFFA62B, kMetal = 0x9AA1A9, kWood = 0xA0693B;
// People: skin, shirts, trousers, shoes (the clothing store's choices).
inline constexpr unsigned kSkins[] = {0xF1C7A5, 0xD9A07A, 0xA8714F, 0x6E4630};
inline constexpr unsigned kShirts[] = {0xF4845F, 0x1B98E0, 0xF5F5F5, 0x3BB273, 0xE9D985};
inline constexpr unsigned kTrousers[] = {0x34495E, 0x8D6E4F, 0x2E2E2E};
inline constexpr unsigned kShoes = 0x2B2B2B, kHair = 0x3B2A20;

}  // namespace artkit::palette
