// A minimal PNG writer: one IHDR, one zlib-compressed IDAT whose rows each
// take the filter that leaves the smallest differences (a rendered frame's
// smooth shading packs several times smaller so), IEND. The file is written beside its target and renamed over
// it, so that a failed write leaves the old screenshot whole.
#include "Platform/Host/Launcher/xPngWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void PutChunk(std::vector<uint8_t>& out, char const (&type)[5], std::vector<uint8_t> const& data)
{
    PutU32(out, uint32_t(data.size()));
    std::size_t const uStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data.
    uLong uCrc = crc32(0L, Z_NULL, 0);
    uCrc = crc32(uCrc, out.data() + uStart, uInt(out.size() - uStart));
    PutU32(out, uint32_t(uCrc));
}

bool Fail(std::string const& path, int error, std::string& message)
{
    message = "cannot write \"" + path + "\": " + std::strerror(error);
    return false;
}

bool WriteAll(int file, std::vector<uint8_t> const& data)
{
    std::size_t uDone = 0;
    while (uDone < data.size())
    {
        ssize_t const iWritten = write(file, data.data() + uDone, data.size() - uDone);
        if (iWritten < 0 && errno == EINTR)
            continue;
        if (iWritten <= 0)
        {
            // A full disk may answer 0 without an error.
            if (iWritten == 0)
                errno = ENOSPC;
            return false;
        }
        uDone += std::size_t(iWritten);
    }
    return true;
}

// The new file in the target's folder (rename only replaces within one file
// system), under a name no other writer uses.
int CreateTemporary(std::string const& path, std::string& temporary)
{
    static std::atomic<unsigned> s_uCount{0};
    std::string::size_type const uSlash = path.rfind('/');
    std::string const sFolder = uSlash == std::string::npos ? std::string() : path.substr(0, uSlash + 1);
    std::string const sName = uSlash == std::string::npos ? path : path.substr(uSlash + 1);
    for (int iAttempt = 0; iAttempt < 100; ++iAttempt)
    {
        temporary = sFolder + "." + sName + ".tmp_" + std::to_string(getpid()) + "_" + std::to_string(s_uCount++);
        int const iFile = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (iFile >= 0 || errno != EEXIST)
            return iFile;
    }
    return -1;
}

void SyncFolderOf(std::string const& path)
{
    std::string::size_type const uSlash = path.rfind('/');
    std::string const sFolder = uSlash == std::string::npos ? "." : uSlash == 0 ? "/" : path.substr(0, uSlash);
    int const iFolder = open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (iFolder < 0)
        return;
    fsync(iFolder);
    close(iFolder);
}
} // namespace

namespace xLauncher
{
bool WritePngRgba(std::string const& path, uint32_t width, uint32_t height, uint8_t const* pixels, std::string& error)
{
    if (!width || !height || !pixels || width > 0x7fffffffu / 4u || height > (1u << 20))
    {
        error = "no image to write";
        return false;
    }
    std::size_t const uRow = std::size_t(width) * 4u;
    std::vector<uint8_t> vRaw;
    vRaw.reserve((uRow + 1u) * height);
    std::vector<uint8_t> const vZero(uRow, 0);
    std::vector<uint8_t> vTry(uRow);
    std::vector<uint8_t> vBest(uRow);
    for (uint32_t y = 0; y < height; ++y)
    {
        uint8_t const* const pRow = pixels + y * uRow;
        uint8_t const* const pUp = y ? pRow - uRow : vZero.data();
        uint8_t uBestFilter = 0;
        uint64_t u64BestCost = UINT64_MAX;
        // None, Sub, Up, Average, Paeth; the cost is the sum of the bytes as
        // signed differences.
        for (uint8_t uFilter = 0; uFilter < 5; ++uFilter)
        {
            uint64_t u64Cost = 0;
            for (std::size_t i = 0; i < uRow; ++i)
            {
                int const a = i >= 4 ? pRow[i - 4] : 0;
                int const b = pUp[i];
                int const c = i >= 4 ? pUp[i - 4] : 0;
                int iPredicted = 0;
                if (uFilter == 1)
                    iPredicted = a;
                else if (uFilter == 2)
                    iPredicted = b;
                else if (uFilter == 3)
                    iPredicted = (a + b) / 2;
                else if (uFilter == 4)
                {
                    int const p = a + b - c;
                    int const pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    iPredicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                }
                vTry[i] = uint8_t(pRow[i] - iPredicted);
                u64Cost += uint64_t(std::abs(int(int8_t(vTry[i]))));
            }
            if (u64Cost < u64BestCost)
            {
                u64BestCost = u64Cost;
                uBestFilter = uFilter;
                vBest.swap(vTry);
            }
        }
        vRaw.push_back(uBestFilter);
        vRaw.insert(vRaw.end(), vBest.begin(), vBest.end());
    }
    uLongf uPacked = compressBound(uLong(vRaw.size()));
    std::vector<uint8_t> vPacked(uPacked);
    if (compress2(vPacked.data(), &uPacked, vRaw.data(), uLong(vRaw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    {
        error = "the image could not be compressed";
        return false;
    }
    vPacked.resize(uPacked);

    std::vector<uint8_t> vFile = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> vHeader;
    PutU32(vHeader, width);
    PutU32(vHeader, height);
    // 8 bits a channel, colour type 6 (RGBA), deflate, filter set 0, no interlace.
    vHeader.insert(vHeader.end(), {8, 6, 0, 0, 0});
    PutChunk(vFile, "IHDR", vHeader);
    PutChunk(vFile, "IDAT", vPacked);
    PutChunk(vFile, "IEND", {});

    // Renaming over a device node, a FIFO or a link would replace it, not
    // write through it: only a regular file or a new name is written.
    struct stat oTarget;
    if (lstat(path.c_str(), &oTarget) == 0 && !S_ISREG(oTarget.st_mode))
    {
        if (S_ISDIR(oTarget.st_mode))
            return Fail(path, EISDIR, error);
        error = "cannot write \"" + path + "\": not a regular file";
        return false;
    }
    std::string sTemporary;
    int const iFile = CreateTemporary(path, sTemporary);
    if (iFile < 0)
        return Fail(path, errno, error);
    // A screenshot that replaces another keeps its permissions.
    struct stat oOld;
    if (stat(path.c_str(), &oOld) == 0 && S_ISREG(oOld.st_mode))
        fchmod(iFile, oOld.st_mode & 07777);
    bool bOk = WriteAll(iFile, vFile) && fsync(iFile) == 0;
    int iError = errno;
    if (close(iFile) != 0 && bOk)
    {
        bOk = false;
        iError = errno;
    }
    if (bOk && rename(sTemporary.c_str(), path.c_str()) != 0)
    {
        bOk = false;
        iError = errno;
    }
    if (!bOk)
    {
        unlink(sTemporary.c_str());
        return Fail(path, iError, error);
    }
    SyncFolderOf(path);
    return true;
}
} // namespace xLauncher
