# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT

# Maker settings: build-time constants a reseller may replace with -DNAME=VALUE.

set(MAKER_SITE_ADDRESS "http://www.korvel-webbing.example" CACHE STRING
    "Root address of the maker's web site: http:// and a host name, no path")
set(MAKER_MAIL_ADDRESS "service@korvel-webbing.example" CACHE STRING
    "The maker's e-mail address, without display name or scheme")
set(MAKER_IM_NUMBER "800123456" CACHE STRING "The maker's instant-messaging number (digits)")
set(PRODUCT_TITLE "织带纬密计算器" CACHE STRING "The product's title")
set(MAKER_FULL_NAME "Korvel织带技术服务中心" CACHE STRING "The maker's full name")
set(MAKER_POSTAL_ADDRESS "示例省织城市纬密路88号" CACHE STRING "The maker's postal address")

# The values land in C++ string literals and in command lines: refuse what would break
# either rather than escape it silently.
function(weft_check_setting name regex description)
    if(NOT "${${name}}" MATCHES "${regex}")
        message(FATAL_ERROR "${name} must be ${description}; it is \"${${name}}\"")
    endif()
endfunction()
weft_check_setting(MAKER_SITE_ADDRESS "^http://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"
    "http:// followed by a host name")
weft_check_setting(MAKER_MAIL_ADDRESS "^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+$" "a plain e-mail address")
weft_check_setting(MAKER_IM_NUMBER "^[0-9]+$" "decimal digits")
foreach(text PRODUCT_TITLE MAKER_FULL_NAME MAKER_POSTAL_ADDRESS)
    weft_check_setting(${text} "^[^\"\\\\\n]+$" "a non-empty text without quotes, backslashes or line breaks")
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/maker_settings.h.in
    ${PROJECT_BINARY_DIR}/generated/ui/maker_settings.h @ONLY)
