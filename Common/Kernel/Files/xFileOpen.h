// The open-mode descriptor of the file layer (target, rights, position, text
// or binary), its presets and the two tables of standard I/O mode strings.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xITypeFormatParam;
template <class T>
class xCTString;
template <class T, class TChar>
struct xSTStringFormat;

struct xSFileOpenTarget
{
    enum EType : xUInt32
    {
        eNew = 0,
        eExisting = 1,
        eAny = 2
    };
    static constexpr unsigned c_uCount = 3;

    // "New", "Existing", "Any"; empty for any other value.
    static xCTStr<char> GetLabel(EType target);
};

struct xSFileOpenRights
{
    enum EType : xUInt32
    {
        eRead = 0,
        eWrite = 1,
        eBoth = 2
    };
    static constexpr unsigned c_uCount = 3;

    // "Read", "Write", "Both"; empty for any other value.
    static xCTStr<char> GetLabel(EType rights);
    static bool HasRead(EType rights) { return rights != eWrite; }
    static bool HasWrite(EType rights) { return rights != eRead; }
};

struct xSFileOpenPosition
{
    enum EType : xUInt32
    {
        eBegin = 0,
        eEnd = 1
    };
    static constexpr unsigned c_uCount = 2;

    // "Begin", "End"; empty for any other value.
    static xCTStr<char> GetLabel(EType position);
};

struct xSFileCreateMode
{
    enum EType : xUInt32
    {
        eAlways = 0,
        eNew = 1
    };

    // "Always", "New"; empty for any other value.
    static xCTStr<char> GetLabel(EType mode);
};

class xCFileOpen
{
public:
    static constexpr unsigned c_uModesCount = 18;

    constexpr xCFileOpen(xSFileOpenTarget::EType target, xSFileOpenRights::EType rights,
                         xSFileOpenPosition::EType position, bool binary)
        : m_eTarget(target), m_eRights(rights), m_ePosition(position), m_bBinary(binary)
    {
    }

    // The mode string given to fopen; empty when the combination cannot be
    // opened (or a field is out of range).
    char const* GetFileMode() const { return FileMode(m_eTarget, m_eRights, m_ePosition, m_bBinary); }

    // Entries of the tables, indexed by target * 6 + rights * 2 + position.
    static char const* TextFileMode(xSFileOpenTarget::EType target, xSFileOpenRights::EType rights,
                                    xSFileOpenPosition::EType position);
    static char const* BinaryFileMode(xSFileOpenTarget::EType target, xSFileOpenRights::EType rights,
                                      xSFileOpenPosition::EType position);
    static char const* FileMode(xSFileOpenTarget::EType target, xSFileOpenRights::EType rights,
                                xSFileOpenPosition::EType position, bool binary);

    static xCFileOpen const TextReadExisting;
    static xCFileOpen const TextWriteNew;
    static xCFileOpen const BinaryReadExisting;
    static xCFileOpen const BinaryWriteNew;
    static xCFileOpen const BinaryWriteExistingStart;

    xSFileOpenTarget::EType m_eTarget;
    xSFileOpenRights::EType m_eRights;
    xSFileOpenPosition::EType m_ePosition;
    bool m_bBinary;
};

inline constexpr xCFileOpen xCFileOpen::TextReadExisting{xSFileOpenTarget::eExisting, xSFileOpenRights::eRead,
                                                         xSFileOpenPosition::eBegin, false};
inline constexpr xCFileOpen xCFileOpen::TextWriteNew{xSFileOpenTarget::eNew, xSFileOpenRights::eWrite,
                                                     xSFileOpenPosition::eBegin, false};
inline constexpr xCFileOpen xCFileOpen::BinaryReadExisting{xSFileOpenTarget::eExisting, xSFileOpenRights::eRead,
                                                           xSFileOpenPosition::eBegin, true};
inline constexpr xCFileOpen xCFileOpen::BinaryWriteNew{xSFileOpenTarget::eNew, xSFileOpenRights::eWrite,
                                                       xSFileOpenPosition::eBegin, true};
inline constexpr xCFileOpen xCFileOpen::BinaryWriteExistingStart{xSFileOpenTarget::eExisting,
                                                                 xSFileOpenRights::eWrite,
                                                                 xSFileOpenPosition::eBegin, true};

// "[" target "|" rights "|" position "]"; the binary flag is not printed.
template <class TChar>
struct xSTStringFormat<xCFileOpen, TChar>
{
    static void Format(xCFileOpen const& value, xCTString<TChar>& out, xITypeFormatParam& param);
};
extern template struct xSTStringFormat<xCFileOpen, char>;
extern template struct xSTStringFormat<xCFileOpen, wchar_t>;
