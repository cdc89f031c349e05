// SPDX-License-Identifier: GPL-3.0-or-later
// What kibo_es says to the grown-ups, in Spanish (host_texts.h).
#include "languages/host_texts.h"

namespace kibo {
namespace {

// Holds the Spanish wording for the same fields as the English set: help, faults, print notices
// and the start fault box, reached by the rest of the program through HOST_TEXTS. Words that the
// user has to type, such as pdf, cups, none, letter, auto, true and the option names, stay as they
// are, and only the words around them are translated. Accented letters are written as themselves
// here, while the screen texts in texts_es.cpp need code page 437 codes. The printer help keeps
// its text at column 14: "pdf[:CARPETA]" is 13 characters and leaves a single space, "cups[:COLA]"
// is 11 and takes three.
constexpr HostTexts SPANISH{
    .help =
        {
            .about = "%1: escribir cuentos con letras GRANDES o pequeñas, para niños pequeños.\n"
                     "Las opciones preparan la computadora en la que corre Kibo; un niño no\n"
                     "necesita ninguna.",
            .usage_label = "uso",
            .options_label = "OPCIONES",
            .options_heading = "Opciones",
            .dir_value = "CARPETA",
            .printer_value = "IMPRESORA",
            .file_value = "ARCHIVO",
            .number_value = "N",
            .dir = "la carpeta de los cuentos (por omisión: Kibo en la\n"
                   "carpeta de documentos); se crea si no existe",
            .printer = "pdf[:CARPETA] cada impresión, un PDF en CARPETA (por\n"
                       "              omisión, la de los cuentos); la opción\n"
                       "              por omisión\n"
                       "cups[:COLA]   cada impresión también a una cola de\n"
                       "              CUPS (por omisión, la predeterminada)\n"
                       "raw:ARCHIVO   los bytes de la impresora, añadidos a\n"
                       "              ARCHIVO\n"
                       "none          no hay impresora conectada",
            .paper = "el papel de la impresora (por omisión, el de la\n"
                     "computadora: /etc/papersize o el locale; si no, letter)",
            .open_prints = "abrir cada impresión terminada con el visor del\nescritorio",
            .mute = "sin sonido",
            .scale = "la ventana empieza N veces el tamaño de la pantalla\n(por omisión %1)",
            .fullscreen = "empezar en pantalla completa (Alt+Intro o F11 cambian)",
            .renderer = "cómo se dibuja la ventana: surface (el programa, solo\n"
                        "lo que cambió; sin controlador gráfico), gpu (el\n"
                        "dibujo acelerado de SDL), auto (surface donde el\n"
                        "sistema de ventanas la ofrece; por omisión)",
            .kiosk = "para un aula: pantalla completa, y solo PARE termina\n"
                     "Kibo (el botón de cerrar y Alt+F4 no hacen nada;\n"
                     "SIGTERM aún guarda y termina)",
            .config = "el archivo de ajustes que se lee en lugar del del\n"
                      "usuario (ver abajo); con --headless, el único",
            .from_desktop = "iniciado desde el menú del escritorio (lo dice el\n"
                            "lanzador): un fallo al empezar se muestra también en\n"
                            "una ventana",
            .headless = "correr sin ventana, con un reloj virtual, según un\nguion",
            .script = "headless: el guion de teclas y miradas",
            .start_ticks = "headless: la hora al empezar, en tics del reloj\n(por omisión las 08:00)",
            .help = "mostrar esta ayuda y terminar",
            .version = "mostrar el nombre y la versión del programa y terminar",
            .footer = "Ajustes para cada inicio: todas las opciones de arriba menos --headless,\n"
                      "--script, --start-ticks, --config y --from-desktop pueden ponerse también en\n"
                      "un archivo de ajustes, un 'nombre = valor' por línea (dir = ~/Cuentos,\n"
                      "kiosk = true), # para los comentarios. Se leen dos archivos, en este orden:\n"
                      "  /etc/xdg/kibo/kibo.conf (el primer kibo/kibo.conf de $XDG_CONFIG_DIRS),\n"
                      "    el de la computadora, para todos los usuarios: los ajustes de una escuela;\n"
                      "  $XDG_CONFIG_HOME/kibo/kibo.conf, si no ~/.config/kibo/kibo.conf (o el\n"
                      "    archivo que nombra --config), el del usuario, que gana sobre el primero.\n"
                      "La línea de órdenes gana sobre los dos; un interruptor acepta =false para\n"
                      "apagar lo que un archivo enciende (--kiosk=false). --headless solo lee el\n"
                      "archivo que nombra --config.\n",
        },
    .needs =
        {
            .value = "necesita un valor",
            .switch_value = "necesita true o false",
            .paper = "necesita letter o a4",
            .scale = "necesita un número del 1 al 16",
            .renderer = "necesita auto, gpu o surface",
            .tick = "necesita un tic del día (de 0 a %1)",
        },
    .options =
        {
            .unknown_option = "opción desconocida %1 (ver --help)",
            .unknown_setting = "ajuste desconocido '%1' (ver --help)",
            .command_line_only = "%1 es solo para la línea de órdenes",
            .tilde_without_home = "empieza con ~, y HOME no está definido",
            .needs_full_path = "necesita una ruta completa (/... o ~/...)",
            .no_such_file = "no se puede leer: no existe",
            .headless_needs_script = "--headless necesita --script ARCHIVO",
            .script_needs_headless = "--script va con --headless",
            .ticks_need_headless = "--start-ticks va con --headless",
            .open_prints_with_kiosk = "--open-prints no puede ir con --kiosk: el visor de cada impresión se abriría sobre el quiosco",
            .not_a_setting = "no es una línea 'nombre = valor'",
            .quote_not_closed = "las comillas no se cierran",
            .after_quote = "tras las comillas de cierre solo puede ir un comentario",
            .control_character = "un carácter de control en la línea",
            .set_already = "%1 ya está puesto, en la línea %2",
        },
    .files =
        {
            .settings_file = "archivo de ajustes",
            .script_file = "archivo de guion",
            .folder_not = "una carpeta, no un %1",
            .device_not = "un dispositivo, no un %1",
            .not_regular = "no es un archivo normal",
            .larger_than = "mayor de %1",
            .cannot_read = "no se puede leer: %1",
        },
    .folders =
        {
            .no_home = "HOME no está definido, así que no hay carpeta de documentos para los cuentos (nombre una "
                       "carpeta con --dir)",
            .home_missing = "la carpeta personal %1 no existe (nombre una carpeta de cuentos con --dir)",
            .not_a_folder = "no es una carpeta",
            .default_not_a_folder = "no es una carpeta (quítelo de ahí, o nombre otra carpeta de cuentos con --dir)",
            .link_to_nowhere = "un enlace que no lleva a ninguna parte (%1)",
            .cannot_make_in = "no existe, ni %1 para crearla dentro",
            .no_display = "no hay pantalla en la que abrir una ventana (use --headless para las pruebas)",
        },
    .prints =
        {
            .one_page = "1 página",
            .pages = "%1 páginas",
            .printed = "impreso, %1: %2",
            .sent = "%1, enviado a %2 como trabajo %3",
            .default_printer = "la impresora predeterminada",
            .named_printer = "la impresora %1",
            .notice_summary = "Kibo imprimió un cuento",
            .notice_body = "%1, %2, en %3",
            .notice_sent = "Enviado a %1 como trabajo %2.",
            .failed_summary = "Kibo no pudo imprimir",
            .open = "Abrir",
        },
    .start_fault_title = "Kibo no puede empezar",
    .start_fault_button = "Aceptar",
};

}  // namespace

// Takes the place of the English definition of the same name, so only one of the two files can be
// part of a program. Texts that are put into others have to agree with them: both printer names
// carry their article, so "Enviado a %1 como trabajo %2." can read "Enviado a la impresora
// predeterminada como trabajo 7.", and both file names are masculine, as "una carpeta, no un %1"
// requires. The designated fields must stay in the order in which HostTexts declares them, and a
// field left out compiles as an empty or default value, so a new field needs its entry in both
// languages.
const HostTexts& HOST_TEXTS = SPANISH;

}  // namespace kibo
