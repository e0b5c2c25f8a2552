// What is needed to make the struct of a ".k" file, whose name the build gives as PLUGIN_NAME.
//
// All of this comes ahead of that file. The compiler would take whatever followed it for the rest of a struct that
// lacks a brace, and blame that in place of the mistake.
#pragma once

#include "../brumo.h"
#include "../miniplugin/export.h"
#include "../miniplugin/private.h"

#define BRUMO_QUOTE(text) #text
#define BRUMO_EXPAND_AND_QUOTE(text) BRUMO_QUOTE (text)
#define BRUMO_SOURCE BRUMO_EXPAND_AND_QUOTE (PLUGIN_NAME.k)

struct PLUGIN_NAME;

namespace brumo
{

template <typename Type, typename = void>
constexpr bool isDefined = false;

template <typename Type>
constexpr bool isDefined<Type, decltype (void (sizeof (Type)))> = true;

/// Being a template, this is compiled last, when the struct is known.
template <typename Base, typename Project = struct ::PLUGIN_NAME>
static Base* create()
{
    static_assert (isDefined<Project>, "The struct must have the same name as the project.");

    if constexpr (isDefined<Project>)
    {
        auto* result = new Project();
        result->template _runAs<Project>();
        return result;
    }
}

} // namespace brumo
