// SPDX-License-Identifier: GPL-3.0-or-later
// The Spanish program's screens, read back through the headless `screen`:
// every Spanish text where its screen puts it, letter for letter (the
// misspellings of the stored texts included), and each inside the 40 columns.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "artwork/pictures.h"
#include "state/language.h"
#include "support/run_kibo.h"
#include "support/screen_texts.h"

namespace kibo {
namespace {

using testing::KiboRun;
using testing::TempDir;

enum class Style : uint8_t {
    PLAIN,   // 8x8 characters
    BIG,     // big letters: each in the first of its two cells
    MARKED,  // a choice under the marker: '???' over its dash and the cells either side
};

struct Shown {
    size_t screen;  // which `screen` of the run
    int row, column;
    std::string text;  // UTF-8
    Style style = Style::PLAIN;
};

struct ScriptRun {
    const char* name;
    std::function<void(const TempDir&)> folder;
    std::string script;  // from the title screen on
    std::string options;
    size_t screens;
    std::vector<Shown> texts;
};

const std::string PASS = testing::PASS_TITLE_SCREEN;
const std::string NONE = "";
void empty(const TempDir&) {}

// The cells a text covers on its row.
int width(const Shown& s) {
    const int n = int(testing::codes_of(s.text).size());
    return s.style == Style::BIG ? 2 * n : n;
}

std::string as_read(const Shown& s) {
    switch (s.style) {
    case Style::BIG: return testing::as_big(s.text);
    case Style::MARKED: return "???" + testing::cells(s.text, 2, 255);
    case Style::PLAIN: break;
    }
    return s.text;
}

const std::vector<ScriptRun> RUNS = {
    {"title screen, menu and help pages", empty,
     "wait 5\nscreen\n" + PASS + "screen\nkey Enter\nscreen\nkey Space\nscreen\nkey Space\nscreen\nkey Space\n", NONE, 5,
     {
         {0, 6, 12, "\u00a1CON KIBO!", Style::BIG},
         {0, 10, 10, "ESCRIBE TUS", Style::BIG},
         {0, 14, 10, "SUE\u00d1OS HOY", Style::BIG},
         {0, 17, 6, "? 2026 LOS CREADORES DE KIBO"},  // the credit's symbol, then the line
         {0, 19, 7, "EMPUJE CAULQUIER TECLA PARA"},
         {0, 20, 16, "COMENZAR"},
         {1, 4, 19, "Men\u00fa"},
         {1, 10, 6, "- AYUDA", Style::MARKED},
         {1, 15, 6, "- ESCRIBIR"},
         {1, 20, 6, "- BIBLIOTECA"},
         {1, 10, 28, "- IMPRIMIR"},
         {1, 15, 28, "- BORRE"},
         {1, 20, 28, "- PARE"},
         {2, 2, 20, "AYUDA"},
         {2, 5, 8, "?? Este es un marcador."},  // the cursor bar, lower half of row 5
         {2, 7, 4, "Ense\u00f1a donde estas trabajando."},
         {2, 9, 7, "\u00bfDonde quieres trabajar?"},
         {2, 11, 2, "Usa las teclas con las flechas para"},
         {2, 12, 2, "mover el marcador."},
         {2, 14, 18, "Para arriba"},
         {2, 16, 18, "Para abajo"},
         {2, 18, 18, "Izquierda"},
         {2, 20, 18, "Derecha"},
         {2, 22, 1, "Ponga el marcador donde desea trabajar."},
         {2, 24, 2, "EMPUJE CUALQUIERA TECLA PARA SEGUIR"},
         {3, 2, 20, "AYUDA"},
         {3, 5, 14, "Teclas especiales"},
         {3, 7, 7, "Empuje:"},
         {3, 10, 7, "?ESC? Para ir al men\u00fa"},  // each key name inside its frame
         {3, 13, 7, "?F1 ? Para obtener ayuda"},
         {3, 16, 7, "?F2 ? Para cambiar el color"},
         {3, 17, 13, "de la pantalla"},
         {3, 20, 7, "?F3 ? Para cambiar el tama\u00f1o"},
         {3, 21, 13, "de las letras"},
         {3, 24, 2, "EMPUJE CUALQUIERA TECLA PARA SEGUIR"},
         {4, 2, 20, "AYUDA"},
         {4, 3, 1, "Empuje:"},
         {4, 6, 0, "?INS?Para introducir una letra o"},
         {4, 8, 5, "letras. Mueve el marcador donde"},
         {4, 10, 5, "quieras introducir las letras."},
         {4, 12, 5, "Empuj\u00e9?INS?cuando termines."},
         {4, 15, 0, "?DEL?Para borrar letras. Mueve el"},
         {4, 17, 5, "marcador a donde quieras borrar las"},
         {4, 19, 5, "letras. Empuj\u00e9 la tecla ?DEL?cada"},
         {4, 21, 5, "vez que quieras borrar"},
         {4, 24, 1, "EMPUJE CUALQUIERA TECLA PARA SEGUIR"},
     }},
    {"write, title entry and the editor's status line", empty,
     PASS + "key Down Enter\nscreen\nkey Enter\nscreen\ntype cat\nkey Enter\nscreen\nkey F3\nscreen\nkey Ins\nscreen\n"
            "key Esc\n",
     NONE, 5,
     {
         {0, 5, 17, "- ESCRIBIR"},
         {0, 12, 18, "- NUEVA", Style::MARKED},
         {0, 17, 18, "- VIEJA"},
         {1, 4, 17, "- NUEVA"},
         {1, 14, 4, "T\u00edtulo: ", Style::BIG},  // the field's cursor covers the next cell
         {1, 14, 22, "_______", Style::BIG},
         {1, 20, 9, "Empuje \"Entre\" para seguir"},
         {2, 24, 0, "PAGINA  1                 LISTO INSERTE "},
         {3, 24, 0, "PAGINA  1              LISTO INSERTE    "},
         {4, 24, 0, "PAGINA  1                               "},
     }},
    {"the lists, printing and deleting", [](const TempDir& dir) { dir.write("CAT.KBO", "GATO"); },
     PASS + "key Down Down Enter\nscreen\nkey Esc\n"            // LIBRARY
            "key Down Enter\nkey Down Enter\nscreen\n"         // WRITE, OLD
            "key Enter\nkey Esc\n"                             // CAT opens and is kept
            "key Up Up Up Up Enter\nscreen\nkey Enter\nkey Enter\nscreen\nkey Space\n"  // PRINT, BIG
            "key Up Up Up Enter\nkey Enter\nscreen\n"          // DELETE CAT
            "key Down Enter\nwait 85\nscreen\nwait 10\n"       // YES
            "key Down Down Enter\nscreen\nkey Space\n",        // LIBRARY, now empty
     "--printer none", 7,
     {
         {0, 4, 17, "- BIBLIOTECA"},
         {0, 21, 14, "Escoja el t\u00edtulo"},
         {0, 23, 9, "EMPUJE \"ENTRE\" PARA SEGUIR"},
         {1, 4, 17, "- VIEJA"},
         {1, 21, 14, "Escoja el t\u00edtulo"},
         {2, 4, 17, "- IMPRIMIR"},
         {2, 10, 17, "- PEQUE\u00d1O"},
         {2, 13, 19, " GRANDE", Style::BIG},  // the marker covers the big dash
         {3, 12, 4, "la impresora no esta funcionando"},
         {3, 15, 2, "EMPUJE CUALQUIERA TECLA PARA SEGUIR"},
         {4, 4, 17, "- BORRE"},
         {4, 11, 10, "\u00bfQUIERES BORRAR?"},
         {4, 13, 19, "CAT?"},
         {4, 14, 19, "---"},
         {4, 15, 18, "- No", Style::MARKED},
         {4, 17, 18, "- S\u00ed"},
         {5, 20, 15, "CAT SE HA BORRADO"},
         {5, 21, 15, "---"},
         {6, 8, 6, "Ningunos t\u00edtulos retenidos"},
         {6, 16, 2, "EMPUJE CUALQUIERA TECLA PARA SEGUIR"},
         {6, 21, 14, std::string(26, ' ')},
         {6, 23, 9, std::string(26, ' ')},
     }},
    {"a full library",
     [](const TempDir& dir) {
         for (int i = 0; i < 51; ++i) dir.write("S" + std::to_string(i) + ".KBO", "CUENTO");
     },
     PASS + "key Down Enter\nkey Enter\nscreen\nkey Space\n", NONE, 1,
     {
         {0, 4, 14, "Biblioteca esta llena"},
         {0, 7, 6, "Es necesario borrar un t\u00edtulo"},
         {0, 11, 2, "EMPUJE CUALQUIERA TECLA PARA SEGUIR"},
     }},
    {"a story too big for memory",
     [](const TempDir& dir) { dir.write("BIG.KBO", std::string(28672, 'A')); },
     PASS + "key Down Enter\nkey Down Enter\nkey Enter\nscreen\nkey Space\n", NONE, 1,
     {
         {0, 8, 1, "La historia es muy grande para memoria"},
         {0, 11, 2, "EMPUJE CUALQUIERA TECLA PARA SEGUIR"},
     }},
    {"a story that cannot be opened",
     [](const TempDir& dir) {
         dir.write("CAT.KBO", "GATO");
         chmod(dir.file("CAT.KBO").c_str(), 0);
     },
     PASS + "key Down Enter\nkey Down Enter\nkey Enter\nwait 2\nscreen\nkey Space\n", NONE, 1,
     {
         {0, 8, 4, "No se puede abrir esta historia"},
         {0, 11, 2, "EMPUJE CUALQUIERA TECLA PARA SEGUIR"},
     }},
    {"a story that cannot be saved",
     [](const TempDir& dir) {
         dir.write("CAT.KBO", "GATO");
         chmod(dir.file("CAT.KBO").c_str(), 0444);
     },
     PASS + "key Down Enter\nkey Down Enter\nkey Enter\ntype x\nkey Esc\nwait 2\nscreen\nkey Space\n", "2>/dev/null", 1,
     {
         {0, 24, 0, "HISTORIA NO GUARDADA - EMPUJE UNA TECLA"},
     }},
};

TEST(SpanishScreens, EveryTextStandsWhereItsScreenPutsIt) {
    if (TEXTS.rules.reading_rules != ReadingRules::SPANISH) GTEST_SKIP() << "the Spanish program's screens";
    for (const ScriptRun& run : RUNS) {
        SCOPED_TRACE(run.name);
        TempDir dir;
        run.folder(dir);
        const KiboRun result = testing::run_program_at_title(testing::test_program(), run.script, dir, run.options);
        EXPECT_EQ(0, result.exit_code) << result.output;
        ASSERT_EQ(run.screens, result.screens.size()) << result.output;
        for (const Shown& s : run.texts) {
            EXPECT_LE(s.column + width(s), 40) << s.text << " runs past column 39";
            const int marker = s.style == Style::MARKED ? 1 : 0;  // the cell left of the dash
            const std::string there = result.screens[s.screen].at(s.row, s.column - marker, width(s) + marker);
            EXPECT_EQ(as_read(s), there) << "screen " << s.screen << ", (" << s.row << ", " << s.column << ")";
        }
    }
}

// The stop sign of the main menu is lettered ALTO; the help pages have 12,
// 14 and 17 texts, the first page drawn before its pictures, the others after.
TEST(SpanishScreens, TheStopSignAndTheHelpPagesAreTheSpanishOnes) {
    if (TEXTS.rules.reading_rules != ReadingRules::SPANISH) GTEST_SKIP() << "the Spanish program's tables";
    EXPECT_EQ(QUIT_PICTURE_ES, TEXTS.menu.quit_picture.picture);
    const auto& pages = TEXTS.help.pages;
    EXPECT_EQ(12u, pages[0].texts.size());
    EXPECT_EQ(14u, pages[1].texts.size());
    EXPECT_EQ(17u, pages[2].texts.size());
    EXPECT_FALSE(pages[0].pictures_first);
    EXPECT_TRUE(pages[1].pictures_first);
    EXPECT_TRUE(pages[2].pictures_first);
}

}  // namespace
}  // namespace kibo
