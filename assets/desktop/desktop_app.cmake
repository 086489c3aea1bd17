# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT

# weft_install_desktop_app(
#     ID app-id  EXECUTABLE command  ICON calculator|planner
#     NAME text  NAME_ZH text  SUMMARY text  SUMMARY_ZH text
#     GENERIC_NAME text  GENERIC_NAME_ZH text
#     CATEGORIES category...  KEYWORDS word...  KEYWORDS_ZH word...
#     DESCRIPTION fragment.xml  [SCREENSHOT file-in-docs  SCREENSHOT_CAPTION text]
#     [PROVIDES binary...])
#
# Writes ID.desktop and ID.metainfo.xml into the build folder and installs them, with the
# icon as PNG at every theme size and as SVG, all named by the ID, where desktops and
# software centres look. The names and summaries are written once here for both files.
# DESCRIPTION is a file of <p>/<ul> elements for the metainfo's description; PROVIDES
# defaults to the executable.
set(WEFT_DESKTOP_TEMPLATES ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")

# Escapes a text for XML character data.
function(weft_xml_text out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(weft_install_desktop_app)
    set(single ID EXECUTABLE ICON NAME NAME_ZH SUMMARY SUMMARY_ZH GENERIC_NAME GENERIC_NAME_ZH
        DESCRIPTION SCREENSHOT SCREENSHOT_CAPTION)
    set(multi CATEGORIES KEYWORDS KEYWORDS_ZH PROVIDES)
    cmake_parse_arguments(PARSE_ARGV 0 APP "" "${single}" "${multi}")
    # Desktop entries, AppStream data and icon themes are the Linux desktop's; a Windows
    # program carries its icon in its own resources.
    if(WIN32)
        return()
    endif()
    foreach(required ID EXECUTABLE ICON NAME NAME_ZH SUMMARY SUMMARY_ZH DESCRIPTION CATEGORIES)
        if(NOT APP_${required})
            message(FATAL_ERROR "weft_install_desktop_app: ${required} is missing")
        endif()
    endforeach()
    if(NOT APP_PROVIDES)
        set(APP_PROVIDES ${APP_EXECUTABLE})
    endif()

    # The desktop entry: lists end in a semicolon; optional keys only with a value.
    list(JOIN APP_CATEGORIES ";" APP_CATEGORY_LIST)
    list(JOIN APP_KEYWORDS ";" keywords)
    list(JOIN APP_KEYWORDS_ZH ";" keywords_zh)
    set(APP_DESKTOP_EXTRA "")
    foreach(entry "GenericName=${APP_GENERIC_NAME}" "GenericName[zh_CN]=${APP_GENERIC_NAME_ZH}"
                  "Keywords=${keywords};" "Keywords[zh_CN]=${keywords_zh};")
        if(NOT entry MATCHES "=;?$")
            string(APPEND APP_DESKTOP_EXTRA "${entry}\n")
        endif()
    endforeach()
    set(desktop ${CMAKE_CURRENT_BINARY_DIR}/${APP_ID}.desktop)
    configure_file(${WEFT_DESKTOP_TEMPLATES}/desktop_entry.desktop.in ${desktop} @ONLY)

    # The metainfo: every text escaped, the lists as elements.
    foreach(text NAME NAME_ZH SUMMARY SUMMARY_ZH SCREENSHOT_CAPTION)
        weft_xml_text(APP_${text} "${APP_${text}}")
    endforeach()
    weft_xml_text(APP_DEVELOPER "${MAKER_FULL_NAME}")
    weft_homepage(homepage)
    weft_xml_text(APP_HOMEPAGE "${homepage}")
    set(APP_LISTS "")
    foreach(category IN LISTS APP_CATEGORIES)
        string(APPEND APP_LISTS "    <category>${category}</category>\n")
    endforeach()
    string(PREPEND APP_LISTS "  <categories>\n")
    string(APPEND APP_LISTS "  </categories>\n")
    if(APP_KEYWORDS OR APP_KEYWORDS_ZH)
        string(APPEND APP_LISTS "  <keywords>\n")
        foreach(keyword IN LISTS APP_KEYWORDS)
            weft_xml_text(keyword "${keyword}")
            string(APPEND APP_LISTS "    <keyword>${keyword}</keyword>\n")
        endforeach()
        foreach(keyword IN LISTS APP_KEYWORDS_ZH)
            weft_xml_text(keyword "${keyword}")
            string(APPEND APP_LISTS "    <keyword xml:lang=\"zh_CN\">${keyword}</keyword>\n")
        endforeach()
        string(APPEND APP_LISTS "  </keywords>\n")
    endif()
    if(APP_SCREENSHOT)
        set(docs "${WEFT_DOCS_URL}")
        if(NOT docs)
            set(docs "${homepage}/weftdensity/docs")
        endif()
        weft_xml_text(docs "${docs}")
        string(APPEND APP_LISTS
            "  <screenshots>\n"
            "    <screenshot type=\"default\">\n"
            "      <caption>${APP_SCREENSHOT_CAPTION}</caption>\n"
            "      <image>${docs}/${APP_SCREENSHOT}</image>\n"
            "    </screenshot>\n"
            "  </screenshots>\n")
    endif()
    string(APPEND APP_LISTS "  <provides>\n")
    foreach(binary IN LISTS APP_PROVIDES)
        string(APPEND APP_LISTS "    <binary>${binary}</binary>\n")
    endforeach()
    string(APPEND APP_LISTS "  </provides>\n")
    # The fragment's own licence comment stays in the source.
    file(READ ${APP_DESCRIPTION} APP_DESCRIPTION_XML)
    string(REGEX REPLACE "<!--[^>]*-->\n?" "" APP_DESCRIPTION_XML "${APP_DESCRIPTION_XML}")
    string(REGEX REPLACE "^\n+|\n+$" "" APP_DESCRIPTION_XML "${APP_DESCRIPTION_XML}")
    set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/${APP_ID}.metainfo.xml)
    configure_file(${WEFT_DESKTOP_TEMPLATES}/metainfo.xml.in ${metainfo} @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${APP_DESCRIPTION})

    install(FILES ${desktop} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    set(icons ${PROJECT_SOURCE_DIR}/assets/icons)
    foreach(size IN LISTS WEFT_ICON_SIZES)
        install(FILES ${icons}/${APP_ICON}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${APP_ID}.png)
    endforeach()
    install(FILES ${icons}/${APP_ICON}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${APP_ID}.svg)
endfunction()
