#include "card/CardTemplate.h"

#include <string_view>

#include "console/Cp866.h"

namespace {
// Each letter keeps its alphabet: U, I, h, t, f, P and "max" are Latin, the
// rest Cyrillic, except the Latin B of "Uбэ,B" and A of "Iк(Iэ),A".
constexpr std::array<std::string_view, kCardTemplateLines> cardLines = {
    "╔               ╒═════════════╦════════╤═════════╤══════════╤═══════╗",
    "║               │Корпус       ║ Uкэ,В  │  Uбэ,B  │ Iк(Iэ),A │ Iб,А  ║",
    "╠════════╦══════╪══════╤══════╬════════╪═════════╪══════════╪═══════╣",
    "║Uкэгр,В ╟      ┼      ┼      ╫        ┼         ┼          ┼       ╢",
    "║Uнас.кэ ╟      ┼      ┼      ╫        ┼         ┼          ┼       ╢",
    "║Uнас.бэ ╟      ┼      ┼      ╫        ┼         ┼          ┼       ╢",
    "║h21э    ╟      ┼      ┼      ╫        ┼         ┼          ┼       ╢",
    "║tрас,мкс╟      ┼      ┼      ╫        ┼         ┼          ┼       ╢",
    "║tсп,мкс ╟      ┼      ┼      ╫        ┼         ┼          ┼       ╢",
    "║tвкл,мкс╟      ┼      ┼      ╫        ┼         ┼          ┼       ╢",
    "║fгр,МГц ╟      ┼      ┼      ╫        ┼         ┼          ┼       ╢",
    "║Сэ,пФ   ╟      ┼      ┼      ╫        ┼         ┼          ┼       ╢",
    "║Ск,пФ   ╟      ┼      ┼      ╫        ┼         ┼          ┼       ╢",
    "║Iко,мкА ╟      ┼      ┼      ╫        ┼         ┼          ┼       ╢",
    "║Uкбmax,В╟─                                                         ╢",
    "║Uкэmax,В╟─                                                         ╢",
    "║Iкmax,А ╟─                                                         ╢",
    "║Iкиmax,А╟─                                                         ╢",
    "║Iбmax,А ╟─                                                         ╢",
    "║Pкmax,Вт╟─                                                         ╢",
    "╚════════╩══════════════════════════════════════════════════════════╝",
};
}  // namespace

std::array<std::string, kCardTemplateLines> CardTemplate() {
  std::array<std::string, kCardTemplateLines> lines;
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = Cp866(cardLines[i]);
  return lines;
}
