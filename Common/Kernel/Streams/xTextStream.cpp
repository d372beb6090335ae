// Copying between text streams, line by line.
#include "Common/Kernel/Streams/xTextStream.h"

#include "Common/Kernel/Containers/xVector.h"

namespace
{
// The longest line a copy carries, its terminator included.
constexpr unsigned c_uCopyLineSize = 65000;

// An empty line reads as length 0 and is copied like any other; a negative length ends the copy.
// Lines written before a failure stay in the writer, so false can mean a partial copy.
bool CopyLines(xIReadTextStream& reader, xIWriteTextStream& writer)
{
    xCTVector<char> oLine;
    oLine.SetLength(c_uCopyLineSize, true);
    while (!reader.IsEof())
    {
        // A line that does not fit the buffer also fails here.
        if (reader.ReadLine(oLine.GetData(), c_uCopyLineSize) < 0)
            return false;
        if (!writer.WriteLine(xCTStr<char>(oLine.GetData())))
            return false;
    }
    return true;
}
} // namespace

bool xIWriteTextStream::ReadFromStream(xIReadTextStream& reader)
{
    return CopyLines(reader, *this);
}

xCTStr<char> xIReadTextStream::GetDebugDataSourceName()
{
    return "<Unbknown Text Stream>"_xs;
}

bool xIReadTextStream::WriteToStream(xIWriteTextStream& writer)
{
    return CopyLines(*this, writer);
}
