# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the web page together (cmake -P, from the web build): each language's
# index.html and manifest beside its kibo.js and kibo.wasm, the page's
# script and style, the zip library, the icons drawn from desktop/, and the
# service worker with the list of every file and a version made of their
# hashes, so that a changed file makes a new worker that fetches them anew.
#   -DPAGE=  -DSITE=  -DLANGUAGES=en,es  -DFFLATE=  -DRSVG_CONVERT=  -DDESKTOP=  -DVERSION=
string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")

# The words of each language's page head and manifest; what the page says
# while it runs is in kibo-texts.js.
set(DESCRIPTION_en "Write stories in BIG or little letters")
set(DESCRIPTION_es "Escribe cuentos con letras GRANDES o pequeñas")
set(APP_NAME_en "Kibo")
set(APP_NAME_es "Kibo en español")

file(MAKE_DIRECTORY ${SITE})
foreach(name kibo-texts.js kibo-library.js kibo-sound.js kibo-printout.js kibo-page.js kibo.css)
  configure_file(${PAGE}/${name} ${SITE}/${name} COPYONLY)
endforeach()
configure_file(${FFLATE} ${SITE}/fflate.js COPYONLY)

# Draws an icon unless it is there and newer than its picture.
function(draw_icon svg png size)
  if(EXISTS ${png} AND ${png} IS_NEWER_THAN ${svg})
    return()
  endif()
  execute_process(COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot draw ${png} from ${svg}")
  endif()
endfunction()

foreach(lang ${LANGUAGES})
  if(lang STREQUAL "en")
    set(dir ${SITE})
    set(ROOT "")
    set(program kibo)
  else()
    set(dir ${SITE}/${lang})
    set(ROOT "../")
    set(program kibo_${lang})
  endif()
  file(MAKE_DIRECTORY ${dir})
  set(LANG ${lang})
  set(DESCRIPTION "${DESCRIPTION_${lang}}")
  set(APP_NAME "${APP_NAME_${lang}}")
  set(ICON ${program})
  configure_file(${DESKTOP}/${program}.svg ${SITE}/${program}.svg COPYONLY)
  draw_icon(${DESKTOP}/${program}.svg ${SITE}/${program}-192.png 192)
  draw_icon(${DESKTOP}/${program}.svg ${SITE}/${program}-512.png 512)
  configure_file(${PAGE}/index.html.in ${dir}/index.html @ONLY)
  configure_file(${PAGE}/manifest.webmanifest.in ${dir}/manifest.webmanifest @ONLY)
endforeach()

# Every file of the site but the worker itself, and their hashes.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(FILES "")
set(hashes "")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} hash)
  string(APPEND hashes "${hash}")
  string(APPEND FILES "  \"${f}\",\n")
  if(f MATCHES "(^|/)index\\.html$")  # also asked for as its folder
    string(REGEX REPLACE "index\\.html$" "" folder "${f}")
    if(folder STREQUAL "")
      set(folder "./")
    endif()
    string(APPEND FILES "  \"${folder}\",\n")
  endif()
endforeach()
string(SHA256 CACHE_VERSION "${VERSION}${hashes}")
string(SUBSTRING ${CACHE_VERSION} 0 16 CACHE_VERSION)
configure_file(${PAGE}/sw.js.in ${SITE}/sw.js @ONLY)
