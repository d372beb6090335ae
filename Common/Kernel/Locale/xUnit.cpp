// The unit table, conversions and the start-up function that picks the display units.
#include "Common/Kernel/Locale/xUnit.h"

#include "Common/Kernel/Application/xGlobalFunction.h"

// Constant-initialised, so units are usable from any other unit's static initialisers.
constinit xCUnit const xCUnit::S("s", "seconds");
// The factor is how many of this unit make one base unit, so 2 s gives 2000 ms. Only the address
// of the base is stored, which is why a derived unit can be constant-initialised too.
constinit xCUnit const xCUnit::MS("ms", "milli-seconds", xCUnit::S, 1000.0f, 0.0f);
constinit xCUnit const xCUnit::M("m", "meters");
constinit xCUnit const xCUnit::KM("km", "kilometers", xCUnit::M, 0.001f, 0.0f);
constinit xCUnit const xCUnit::CM("cm", "centimeters", xCUnit::M, 100.0f, 0.0f);
constinit xCUnit const xCUnit::M_S("m/s", "meters per second (speed)");
constinit xCUnit const xCUnit::KM_H("km/h", "kilometers per hour (speed)", xCUnit::M_S, 3.6f, 0.0f);
constinit xCUnit const xCUnit::M_S2("m/s2", "meters per square seconds (acceleration)");
// The factor is 1 / 9.81, so 9.81 m/s2 shows as 1 g.
constinit xCUnit const xCUnit::G("g", "earth gravity units (acceleration)", xCUnit::M_S2, 0.10193679f, 0.0f);
constinit xCUnit const xCUnit::KM_HS("km/h/s", "kilometers per hour per second (acceleration)", xCUnit::M_S2, 3.6f,
                                     0.0f);
constinit xCUnit const xCUnit::Rad("rad", "radians (angle)");
constinit xCUnit const xCUnit::Deg("deg", "degrees (angle)", xCUnit::Rad, 57.29578f, 0.0f);
constinit xCUnit const xCUnit::Rad_S("rad/s", "radians per second (rotation speed)");
constinit xCUnit const xCUnit::Deg_S("deg/s", "degrees per second (rotation speed)", xCUnit::Rad_S, 57.29578f, 0.0f);
// One turn is 2π radians, hence 1 / 2π here, 60 / 2π for turns per minute and 3600 / 2π for turns
// per square minute.
constinit xCUnit const xCUnit::R_S("r/s", "rotations per second (rotation speed)", xCUnit::Rad_S, 0.15915494f, 0.0f);
constinit xCUnit const xCUnit::R_M("r/m", "rotations per minute (rotation speed)", xCUnit::Rad_S, 9.549296f, 0.0f);
constinit xCUnit const xCUnit::Rad_S2("rad/s2", "rotation per square seconds (axial acceleration)");
constinit xCUnit const xCUnit::Deg_S2("deg/s2", "degree per square seconds (axial acceleration)", xCUnit::Rad_S2,
                                      57.29578f, 0.0f);
constinit xCUnit const xCUnit::R_S2("r/s2", "rotation per square seconds (axial acceleration)", xCUnit::Rad_S2,
                                    0.15915494f, 0.0f);
constinit xCUnit const xCUnit::R_M2("r/m2", "rotation per square minutes (axial acceleration)", xCUnit::Rad_S2,
                                    572.95776f, 0.0f);
constinit xCUnit const xCUnit::C("degC", "Celsius degrees (temperature)");
// The one unit with an offset: 20 degC gives 1 × 20 + 273.15 = 293.15 K.
constinit xCUnit const xCUnit::K("K", "Kelvins (temperature)", xCUnit::C, 1.0f, 273.15f);
constinit xCUnit const xCUnit::_S("/s", "per second (frequency)");
// Same factor as Hz, so values carry over unchanged, yet Match still answers 1 between the two
// because it compares unit objects.
constinit xCUnit const xCUnit::FPS("fps", "frames per second (frequency)", xCUnit::_S, 1.0f, 0.0f);
constinit xCUnit const xCUnit::Hz("Hz", "Hertz (frequency)", xCUnit::_S, 1.0f, 0.0f);
constinit xCUnit const xCUnit::Ratio("x", "ratio");
constinit xCUnit const xCUnit::Percent("%", "percents", xCUnit::Ratio, 100.0f, 0.0f);
constinit xCUnit const xCUnit::Ratio_S("x/s", "ratio per second");
constinit xCUnit const xCUnit::Percent_S("%/s", "percents per second", xCUnit::Ratio_S, 100.0f, 0.0f);
constinit xCUnit const xCUnit::Kg("Kg", "Kilogram (Weight)");
constinit xCUnit const xCUnit::Pixels("px", "pixels");
constinit xCUnit const xCUnit::None("", "None");

// Both units are null, so conversions return their input, Match answers 3 and the label and symbol
// are null.
constinit xCUnitConvert const xCUnitConvert::Null;

// The preference is read from the base at the time of the call, so pairs set before
// _xInitTermUnits do not pick up its choices. Afterwards, Rad is displayed in Deg. A derived unit
// goes to its base's preference as well: MS is displayed in S.
void xCUnitConvert::Set(xCUnit const& unit)
{
    m_pCompute = &unit;
    xCUnit const* const pPreferred = unit.GetBase().GetDisplay();
    // On a fresh pair, a unit that is itself the preferred one leaves the display unit null;
    // values then pass unchanged and the label comes from the compute unit.
    if (pPreferred != &unit)
        m_pDisplay = pPreferred;
}

xFloat xCUnitConvert::ComputeToDisplay(xFloat v) const
{
    if (!m_pCompute || !m_pDisplay || m_pCompute == m_pDisplay)
        return v;
    // Convert is called on the target unit with the source as argument: 10 m/s displayed in km/h
    // is 10 × 3.6 / 1 = 36.
    return m_pDisplay->Convert(*m_pCompute, v);
}

xFloat xCUnitConvert::DisplayToCompute(xFloat v) const
{
    if (!m_pCompute || !m_pDisplay || m_pCompute == m_pDisplay)
        return v;
    // The same formula with the roles swapped: 36 km/h goes back to 36 × 1 / 3.6 = 10 m/s.
    return m_pCompute->Convert(*m_pDisplay, v);
}

bool xCUnitConvert::CanConvert(xCUnitConvert const& other) const
{
    // Bases are compared by address, so KM and CM match through M. The display units play no part.
    return m_pCompute && other.m_pCompute && &m_pCompute->GetBase() == &other.m_pCompute->GetBase();
}

unsigned xCUnitConvert::Match(xCUnitConvert const& other) const
{
    if (!m_pCompute || !other.m_pCompute)
        return 3;
    return m_pCompute->Match(*other.m_pCompute);
}

char const* xCUnitConvert::GetLabel() const
{
    xCUnit const* const pUnit = m_pDisplay ? m_pDisplay : m_pCompute;
    return pUnit ? pUnit->GetLabel() : nullptr;
}

char const* xCUnitConvert::GetSymbol() const
{
    xCUnit const* const pUnit = m_pDisplay ? m_pDisplay : m_pCompute;
    return pUnit ? pUnit->GetSymbol() : nullptr;
}

void _xInitTermUnits(bool init)
{
    if (!init)
        return;
    // Preferences go on base units only, since Set looks them up through GetBase. Bases not
    // listed, such as M or C, keep themselves as display unit. The units are const, but their
    // display pointer is mutable.
    xCUnit::Rad._SetDisplay(xCUnit::Deg);
    xCUnit::Rad_S._SetDisplay(xCUnit::R_S);
    xCUnit::Rad_S2._SetDisplay(xCUnit::R_S2);
    xCUnit::M_S._SetDisplay(xCUnit::KM_H);
    xCUnit::Ratio._SetDisplay(xCUnit::Percent);
    xCUnit::Ratio_S._SetDisplay(xCUnit::Percent_S);
}

// +1: before the classes declare their members, so reflected fields see the display units.
static xCGlobalFunction s_oUnits(&_xInitTermUnits, xSGlobalFunctionPriority::eReflectionStaticConstructors + 1,
                                 "Units");
