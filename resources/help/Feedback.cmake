# Writes FEEDBACK_PAGE with the ways of reaching us that this build has. Without any, it names the issue tracker.

function(escape_for_html result text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

escape_for_html(feedback_address "${ATELIQ_FEEDBACK_ADDRESS}")
escape_for_html(contact_address "${ATELIQ_CONTACT_ADDRESS}")
set(ways_to_reach_us "")

if(feedback_address)
    file(READ "${CMAKE_CURRENT_LIST_DIR}/feedback-form.html" form)
    string(CONFIGURE "${form}" ways_to_reach_us @ONLY)
endif()

if(contact_address)
    string(APPEND ways_to_reach_us "<p>You can reach us at <b>${contact_address}</b>.</p>")
elseif(NOT feedback_address)
    set(ways_to_reach_us "<p>Please open an issue in the project's issue tracker, which is where its source code is.</p>")
endif()

configure_file("${CMAKE_CURRENT_LIST_DIR}/feedback.html" "${FEEDBACK_PAGE}" @ONLY)
