# The agent's translations: resources/translations/agent_<code>.ts (made by
# lupdate, target update_translations) are compiled by lrelease at build time
# and embedded, with Qt's own qtbase_<code>.qm, as the resources :/i18n/.
# Test builds also embed agent_pseudo.qm, every source text made longer and
# accented (the clipping walk's language); the product's builds do not
# (AGENT_PSEUDO_LOCALE, on where the tests are built; scripts/screenshots
# turns it on in a build of its own).
set(AGENT_LANGUAGES fr de es ar zh_CN)
option(AGENT_PSEUDO_LOCALE "Embed the pseudo translation (AGENT_UI_LANGUAGE=pseudo)"
       ${AGENT_BUILD_TESTS})
set(AGENT_TRANSLATION_SOURCES core server store ui startup)
set(AGENT_TS_DIR ${PROJECT_SOURCE_DIR}/resources/translations)

# The host's Linguist tools, also in cross builds (the target's Qt has none).
if(NOT CMAKE_CROSSCOMPILING)
  find_package(Qt5LinguistTools 5.15 REQUIRED)
  get_target_property(AGENT_LRELEASE Qt5::lrelease IMPORTED_LOCATION)
  get_target_property(AGENT_LUPDATE Qt5::lupdate IMPORTED_LOCATION)
else()
  set(host_qt_bins /usr/lib/qt5/bin /usr/lib/x86_64-linux-gnu/qt5/bin)
  find_program(AGENT_LRELEASE lrelease PATHS ${host_qt_bins} NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_program(AGENT_LUPDATE lupdate PATHS ${host_qt_bins} NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endif()
set(AGENT_QT_TRANSLATIONS_DIR /usr/share/qt5/translations
    CACHE PATH "Where Qt's own qtbase_<code>.qm translations are")

# update_translations: refreshes the .ts files from the sources (line numbers
# left out, so moved code does not change them; vanished texts dropped).
set(update_commands)
foreach(code ${AGENT_LANGUAGES})
  list(APPEND update_commands
    COMMAND ${AGENT_LUPDATE} -silent -locations none -no-obsolete -target-language ${code}
            ${AGENT_TRANSLATION_SOURCES} -ts ${AGENT_TS_DIR}/agent_${code}.ts)
endforeach()
# English is the source: its file holds only the plural forms.
add_custom_target(update_translations
  ${update_commands}
  COMMAND ${AGENT_LUPDATE} -silent -locations none -no-obsolete -pluralonly
          -target-language en ${AGENT_TRANSLATION_SOURCES} -ts ${AGENT_TS_DIR}/agent_en.ts
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Updating resources/translations from the sources"
  VERBATIM)

# agent_embed_translations(<target>): compiles the .qm files and adds them to
# <target> as the resource file agent_translations (Q_INIT_RESOURCE name).
function(agent_embed_translations target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/i18n)
  file(MAKE_DIRECTORY ${out})
  set(qm_files)
  foreach(code en ${AGENT_LANGUAGES})
    set(qm ${out}/agent_${code}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${AGENT_LRELEASE} -silent ${AGENT_TS_DIR}/agent_${code}.ts -qm ${qm}
      DEPENDS ${AGENT_TS_DIR}/agent_${code}.ts
      VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  foreach(code ${AGENT_LANGUAGES}) # Qt's English is its source
    set(qt_qm ${AGENT_QT_TRANSLATIONS_DIR}/qtbase_${code}.qm)
    if(EXISTS ${qt_qm})
      list(APPEND qm_files ${qt_qm})
    else()
      message(WARNING "No ${qt_qm}: Qt's own texts stay English in ${code} (qttranslations5-l10n)")
    endif()
  endforeach()

  if(AGENT_PSEUDO_LOCALE AND NOT CMAKE_CROSSCOMPILING)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
      LIST_DIRECTORIES false
      ${PROJECT_SOURCE_DIR}/core/*.cpp ${PROJECT_SOURCE_DIR}/core/*.h
      ${PROJECT_SOURCE_DIR}/server/*.cpp ${PROJECT_SOURCE_DIR}/server/*.h
      ${PROJECT_SOURCE_DIR}/store/*.cpp ${PROJECT_SOURCE_DIR}/store/*.h
      ${PROJECT_SOURCE_DIR}/ui/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.h
      ${PROJECT_SOURCE_DIR}/startup/*.cpp ${PROJECT_SOURCE_DIR}/startup/*.h)
    set(pseudo_ts ${out}/agent_pseudo.ts)
    set(pseudo_qm ${out}/agent_pseudo.qm)
    set(pseudo_tool ${PROJECT_SOURCE_DIR}/tools/pseudo_locale/pseudo_translation.py)
    add_custom_command(OUTPUT ${pseudo_qm}
      COMMAND ${AGENT_LUPDATE} -silent -locations none -no-obsolete ${AGENT_TRANSLATION_SOURCES}
              -ts ${out}/agent_sources.ts
      COMMAND Python3::Interpreter ${pseudo_tool} ${out}/agent_sources.ts ${pseudo_ts}
      COMMAND ${AGENT_LRELEASE} -silent ${pseudo_ts} -qm ${pseudo_qm}
      DEPENDS ${sources} ${pseudo_tool}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      VERBATIM)
    list(APPEND qm_files ${pseudo_qm})
  endif()

  set(qrc ${out}/agent_translations.qrc)
  set(entries "")
  foreach(qm ${qm_files})
    get_filename_component(name ${qm} NAME)
    string(APPEND entries "    <file alias=\"${name}\">${qm}</file>\n")
  endforeach()
  file(WRITE ${qrc}.in "<RCC>\n  <qresource prefix=\"/i18n\">\n${entries}  </qresource>\n</RCC>\n")
  configure_file(${qrc}.in ${qrc} COPYONLY) # rewritten only when it changes
  set_source_files_properties(${qrc} PROPERTIES SKIP_AUTORCC ON)
  qt5_add_resources(rcc_sources ${qrc} OPTIONS -no-compress)
  target_sources(${target} PRIVATE ${rcc_sources})
endfunction()
