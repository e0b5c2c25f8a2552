# What whoever publishes a build may set. All three work when left empty.

set(ATELIQ_HELP_PAGE_ADDRESS "" CACHE STRING
    "The https address of a page that serves the help pages by ?url=. Empty: the one among the resources.")
set(ATELIQ_CONTACT_ADDRESS "" CACHE STRING
    "Where users can reach the makers. Empty: the texts point to the issue tracker.")
set(ATELIQ_FEEDBACK_ADDRESS "" CACHE STRING
    "The https address that the feedback form posts to. Empty: there is no form.")

foreach(setting ATELIQ_HELP_PAGE_ADDRESS ATELIQ_FEEDBACK_ADDRESS)
    if(${setting} AND NOT ${setting} MATCHES "^https://")
        message(FATAL_ERROR "${setting} must begin with https://")
    endif()
endforeach()
