#include "game/seed_tables.h"

namespace turfdash {

// clang-format off
const std::array<std::string_view, 15> AGREEMENT_PHRASES = {
    "Absolutely",       "Too right",
    "You said it",      "True",
    "Right about that", "I agree",
    "Absolutely",       "You're the man",
    "Ain't that the truth", "Absolutely",
    "You got that right", "You've got to be kidding",
    "Very apt",         "Spot on",
    "Correct there",
};
// clang-format on

// clang-format off
const std::array<std::string_view, 40> JOCKEY_NAMES = {
    "T.Brackenbury", "S.Hollowell", "M.Pendragon", "A.Whitlock", "R.Fairweather",
    "J.Thistlewood", "K.Marlow", "D.Ashgrove", "P.Kettering", "L.Moorcroft",
    "G.Penhallow", "B.Quickfall", "H.Rushworth", "C.Stanbury", "E.Tolley",
    "F.Underhill", "N.Varley", "O.Wetherby", "W.Yardley", "V.Ainsworth",
    "I.Blakemore", "S.Carraway", "T.Dunmore", "R.Eastcott", "M.Fenwick",
    "J.Gorringe", "A.Hetherington", "P.Ingleby", "D.Jessop", "K.Lockyer",
    "N.O'Mahony", "J.A.Merrick", "R.T.Norbury", "G.H.Oakley", "S.P.Pardoe",
    "C.W.Redfern", "E.M.Sallow", "B.J.Trevithick", "Dr.F.Wrenfield", "Dr.Van Elst",
};
// clang-format on

// clang-format off
const std::array<std::string_view, 38> HORSE_NAMES = {
    "Captain Dibble",     "Chipplegrove",     "Golden Sunflower",    "The Pink Three",
    "Party Politics",     "Bonanza Boy",      "Mr.Frisk",            "Red Rum",
    "Tarqogan's Best",    "Romany King",      "Farm Week",           "Givus a buck",
    "Uncle Merlin",       "Senator Snugfit",  "New Mill House",      "Quirinus",
    "King of the Splash", "Dunham's boot",    "Roc de pop",          "Prince of Peace",
    "Vorall Farm",        "Wo Betide",        "Riverside boy",       "Chock te block",
    "Galactic Hero",      "What's his name",  "One to win",          "Orange to go",
    "Joyful Noise",       "Sekorbdal",        "Esha Ness",           "The Gooser",
    "Horse of the hero",  "Capture the feeling", "Running for fun",  "Emperor Ming",
    "Pinnacle Power",     "The Sands of Time",
};
// clang-format on

// clang-format off
const std::array<OwnerSeed, 19> OWNER_SEEDS = {{
    {"The Foxy Gentleman", 80},  {"Osric Wimbleford", 84}, {"Jeramiah Joblins", 76},
    {"Mr.A.Vollbrecht", 87},     {"Martin Cobbold", 82},   {"J.R.Ewing", 62},
    {"Baron Snozz", 64},         {"Sir Bartram Quayle", 74}, {"Benjamin Eggweather", 68},
    {"Lord Peacement", 60},      {"Default", 0},           {"Default", 0},
    {"Default", 0},              {"Default", 0},           {"Default", 0},
    {"Default", 0},              {"Default", 0},           {"Default", 0},
    {"Default", 0},
}};
// clang-format on

}  // namespace turfdash
