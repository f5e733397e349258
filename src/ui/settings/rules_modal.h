/*
 * Keeps the rules as a compile-time table of titles and texts, which the constructor turns into
 * rows in the order written here.
 */
#pragma once
#include <array>
#include <string_view>

#include "ui/shell/modal.h"

namespace brelvano {

// "Reglas de bola 8": the six rules of eight-ball, one row each.
class RulesModal : public Modal {
 public:
  // The views point at string literals, which last as long as the program; text built at run time
  // would need an owner.
  struct Rule {
    std::string_view title;
    std::string_view text;
  };
  // The count is part of the type: a seventh rule needs 7 here, and fewer than six would leave an
  // empty row.
  static constexpr std::array<Rule, 6> RULES{{
      {"Objetivo",
       "Emboca todas las bolas de tu grupo, lisas (1 a 7) o rayadas (9 a 15), y después la 8 en la tronera que "
       "cantes."},
      {"Grupos", "La mesa queda abierta tras el saque. La primera bola que embocas con un tiro legal define tu grupo."},
      {"Turno",
       "Sigues tirando mientras emboques bolas de tu grupo sin cometer falta. Cada turno tiene un límite de tiempo."},
      {"Faltas",
       "Embocar la blanca, no tocar ninguna bola, tocar primero una bola ajena, no llevar ninguna bola a una banda "
       "tras el contacto o dejar pasar el tiempo."},
      {"Bola en mano", "Después de una falta, el rival coloca la blanca donde quiera."},
      {"La bola 8", "Pierdes si la embocas antes de tiempo, en otra tronera o cometiendo falta."},
  }};

  RulesModal();
};

}  // namespace brelvano
