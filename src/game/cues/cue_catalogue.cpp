#include "game/cues/cue_model.h"

namespace brelvano {

// Default colours: shaft, ring, butt, wrap, cap.
const std::array<CueEntry, 25> CueModel::ALL = {{
    {"house", "Taco de la casa", "Arce claro, empuñadura de lino", "#d9ab6c", "#d7a44c", "#14393a", "#17120f",
     "#ffb62e"},
    {"classic_wood", "Classic Wood",
     "Nogal con cuatro puntas de arce, lino irlandés y férula de marfil sintético", "#dcb277", "#c8923f", "#5a2c14",
     "#2b3a33", "#2a1409"},
    {"royal_gold", "Royal Gold", "Ébano, ocho puntas doradas, anillos macizos y corona en la contera", "#cfa468",
     "#f0c25a", "#1d100a", "#15100d", "#f0c25a"},
    {"carbon_x", "Carbon X", "Vara y culata de fibra de carbono con tirantes azules en X", "#2a2e34", "#2f8bff",
     "#14171b", "#0c0d10", "#2f8bff"},
    {"neon_strike", "Neon Strike", "Culata hexagonal con canales de luz cian y anillos encendidos", "#c9d6e6",
     "#22d3ff", "#0b1630", "#10182c", "#22d3ff"},
    {"dragon_fury", "Dragon Fury", "Dragón en relieve enroscado sobre escamas talladas, ojos de rubí", "#c08c4e",
     "#d99a2b", "#5c1010", "#1a0b0b", "#d99a2b"},
    {"phantom", "Phantom", "Negro mate facetado con cortes violetas", "#26242e", "#8f5bff", "#121118", "#0b0a10",
     "#8f5bff"},
    {"diamond_pro", "Diamond Pro", "Laca blanca con rombos incrustados y tres anillos de cristales", "#ead9bd",
     "#d6e2ee", "#e9eef4", "#39465a", "#d6e2ee"},
    {"inferno", "Inferno", "Culata de brasa viva con lenguas de fuego en relieve", "#b5773c", "#ff8a1f", "#4a0d08",
     "#170605", "#ff4a1c"},
    {"arctic", "Arctic", "Culata tallada en hielo, anillos de plata y copos grabados", "#dfe9f2", "#cfd9e4",
     "#8fd6f2", "#2b4a66", "#e6f6ff"},
    {"championship", "Championship", "Azul de final, estrellas de oro y copa en la contera", "#e3bf86", "#f0c25a",
     "#122a63", "#f1ede2", "#f0c25a"},
    {"heritage", "Herencia", "Cerezo con ocho puntas cruzadas, filo verde y ventanas de arce en la contera",
     "#e2c08a", "#b98a3a", "#6e2a17", "#26382c", "#f0e6cf"},
    {"tour_pro", "Tour Pro", "Laca de gira con galones de acero y agarre de competencia", "#e6cfa2", "#c3ccd8",
     "#123a6b", "#14171c", "#c3ccd8"},
    {"obsidian", "Obsidiana", "Vidrio volcánico de nueve caras partido por vetas de oro", "#3a3436", "#e0b04a",
     "#15131a", "#0d0c10", "#e0b04a"},
    {"imperial_jade", "Jade Imperial", "Jade pulido, filigrana de oro trenzada y dos vueltas de perlas", "#d9b678",
     "#f0c25a", "#0f5a44", "#10201a", "#f0c25a"},
    {"grand_final", "Gran Final", "Blanco de gala con banda azul en espiral y estrellas de campeonato", "#ecd2a0",
     "#f0c25a", "#eef1f6", "#173a7c", "#f0c25a"},
    {"ash_club", "Fresno de Club", "Fresno veteado con bisel largo de nogal, como en los salones ingleses",
     "#e6cda0", "#7a4a26", "#c99a62", "#b9a883", "#4a2a14"},
    {"corner_eight", "Esquina 8", "Negro con franjas de equipo y bolas ocho incrustadas", "#d8b98a", "#ff7a1f",
     "#1b1c20", "#2a2b30", "#ff7a1f"},
    {"aero", "Aero", "Laca blanca con aletas rojas y empuñadura de goma perforada", "#e9edf2", "#e8303a", "#f1f4f8",
     "#22262e", "#e8303a"},
    {"league_pro", "Liga Pro", "Verde inglés, ventanas de arce y anillos dobles de acero", "#e6c48e", "#c3ccd8",
     "#0f3d33", "#16181c", "#c3ccd8"},
    {"monolith", "Monolito", "Una sola pieza de aluminio torneado, sin un adorno de más", "#cfd3d9", "#f4f6f9",
     "#4a505a", "#33383f", "#f4f6f9"},
    {"snakewood", "Piel de Serpiente", "Madera serpiente natural, diamantes de hueso y cuero de reptil", "#d7ad74",
     "#c9944a", "#6a2a14", "#2a1610", "#c9944a"},
    {"ivory_lux", "Marfil Imperial", "Resina marfil grabada, hojas de acanto doradas y cuero granate", "#ecd9b4",
     "#e6bb58", "#f2e8d2", "#5a1f28", "#e6bb58"},
    {"quantum", "Cuántico", "Núcleo de plasma entre dos espirales, con anillos que flotan", "#b9c6da", "#4df0ff",
     "#101a2e", "#0d1422", "#4df0ff"},
    {"fire_opal", "Ópalo de Fuego", "Ópalo negro tallado, engastes de oro rosa y remate de gema", "#caa27a",
     "#e8a58a", "#16121f", "#1d1626", "#e8a58a"},
}};

// Key to builder, one line per key of ALL, in its order.
const std::vector<CueModel::Build> CueModel::BUILDERS = {
    {"house", &CueModel::_house},
    {"classic_wood", &CueModel::_classic_wood},
};

}  // namespace brelvano
