// Numbers that say what they are for, and the things that they flow through.
#pragma once

/// For code too small to be worth a call, even in a debug build. The debugger steps over it.
#define BRUMO_INLINE __attribute__ ((always_inline, nodebug))

#pragma GCC visibility push(hidden)

namespace brumo
{

/// Marks a function that is called for you when something happens, as in `event update()`.
using event = void;

namespace Generic
{
float acceptFloat (float);

template <typename Type>
Type& lvalueOf();

/// Names a type only if `Type` can stand wherever a float can.
template <typename Type>
using IfNumber = decltype (acceptFloat (lvalueOf<const Type>()));

/// Lets a struct with a float called `value` take part in arithmetic.
/// It adds no data, so the debugger shows the value alone.
template <typename Self>
struct Number
{
    BRUMO_INLINE constexpr operator float() const { return static_cast<const Self*> (this)->value; }

    BRUMO_INLINE constexpr Self& operator+= (float x) { return *static_cast<Self*> (this) = float (*this) + x; }
    BRUMO_INLINE constexpr Self& operator-= (float x) { return *static_cast<Self*> (this) = float (*this) - x; }
    BRUMO_INLINE constexpr Self& operator*= (float x) { return *static_cast<Self*> (this) = float (*this) * x; }
    BRUMO_INLINE constexpr Self& operator/= (float x) { return *static_cast<Self*> (this) = float (*this) / x; }
};
} // namespace Generic

/// Makes a struct hold one float, which can come from any number.
///
/// Assignment is spelled out because the optimiser takes a struct copied as bytes to be able to change any memory.
#define BRUMO_HOLDS_A_NUMBER(Unit, initial)                         \
    BRUMO_INLINE constexpr Unit() = default;                        \
    constexpr Unit (const Unit&) = default;                         \
                                                                    \
    template <typename Type, typename = Generic::IfNumber<Type>>    \
    BRUMO_INLINE constexpr Unit (const Type& x) : value (float (x)) \
    {                                                               \
    }                                                               \
                                                                    \
    BRUMO_INLINE constexpr Unit& operator= (const Unit& other)      \
    {                                                               \
        value = other.value;                                        \
        return *this;                                               \
    }                                                               \
                                                                    \
    float value = initial

/// Arithmetic between a signal and any number gives a signal.
#define BRUMO_SIGNAL_OPERATOR(op)                                              \
    BRUMO_INLINE friend constexpr signal operator op (signal a, signal b)      \
    {                                                                          \
        return a.value op b.value;                                             \
    }                                                                          \
                                                                               \
    template <typename Type, typename = Generic::IfNumber<Type>>               \
    BRUMO_INLINE friend constexpr signal operator op (signal a, const Type& b) \
    {                                                                          \
        return a.value op float (b);                                           \
    }                                                                          \
                                                                               \
    template <typename Type, typename = Generic::IfNumber<Type>>               \
    BRUMO_INLINE friend constexpr signal operator op (const Type& a, signal b) \
    {                                                                          \
        return float (a) op b.value;                                           \
    }

/// One sample of audio. Full scale is -1 to 1.
struct signal : Generic::Number<signal>
{
    BRUMO_HOLDS_A_NUMBER (signal, 0);

    BRUMO_SIGNAL_OPERATOR (+)
    BRUMO_SIGNAL_OPERATOR (-)
    BRUMO_SIGNAL_OPERATOR (*)
    BRUMO_SIGNAL_OPERATOR (/)

    BRUMO_INLINE friend constexpr signal operator- (signal x) { return -x.value; }
};

#undef BRUMO_SIGNAL_OPERATOR

/// A setting: a number that steers the sound but is not itself heard.
struct param : Generic::Number<param>
{
    BRUMO_HOLDS_A_NUMBER (param, 0);
};

/// A setting given as an offset from the present one.
struct relative
{
    float value = 0;
};

/// A number that never changes, such as `pi`.
struct constant
{
    BRUMO_INLINE constexpr constant (double x) : value (x) {}
    BRUMO_INLINE constexpr operator double() const { return value; }

    const double value;
};

namespace Generic
{
/// Something that values are fed to.
template <typename Signal>
struct Input
{
    Input() = default;
    Input (const Input&) = default;
    Input& operator= (const Input&) = default;
    virtual ~Input() = default;

    /// Takes the value that has just arrived in `in`.
    virtual void input() {}

    void feed (Signal x)
    {
        in = x;
        input();
    }

    Signal in;
};

/// Something that values are drawn from.
template <typename Signal>
struct Output
{
    virtual ~Output() = default;

    /// Works out the next `out`.
    virtual void process() = 0;

    operator Signal() const { return out; }

    Signal out;
};

/// Something that turns the values it is fed into others.
template <typename Signal>
struct Modifier : Input<Signal>, Output<Signal>
{
    /// A plain modifier has no settings, and ignores any that it is given.
    template <typename... Settings>
    void set (param, const Settings&...)
    {
    }

    void set (relative) {}
};
} // namespace Generic

} // namespace brumo

#pragma GCC visibility pop
