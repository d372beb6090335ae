// Whole-file replacement through a new file renamed over the target.
#include "Common/Kernel/Files/xAtomicFileWriter.h"

#include "Common/Kernel/Threads/xAtomic.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Attempts at a free name before giving up.
constexpr unsigned c_uNameAttempts = 16;

xCTAtomic<xUInt32> s_oTemporaryCount(0);

// A symbolic link stands for the file it names.
xCTString<char> ResolveTarget(xCTStr<char> const& path)
{
    xCTString<char> sPath(path);
    struct stat oInfo;
    if (lstat(sPath.Sz(), &oInfo) != 0 || !S_ISLNK(oInfo.st_mode))
        return sPath;
    char acResolved[PATH_MAX];
    if (realpath(sPath.Sz(), acResolved))
        sPath = acResolved;
    return sPath;
}

// The folder part of a path, "/" included; empty for a bare name.
xCTStr<char> FolderOf(xCTStr<char> const& path)
{
    for (unsigned i = path.GetLength(); i-- > 0;)
        if (path[i] == '/')
            return xCTStr<char>(path.Sz(), nullptr, i + 1, false, true);
    return xCTStr<char>();
}

// The process id of a temporary name: prefix, digits, "_", digits; 0 for any other name.
long TemporaryOwner(char const* name, xCTStr<char> const& prefix)
{
    if (std::strncmp(name, prefix.Sz(), prefix.GetLength()) != 0)
        return 0;
    char const* p = name + prefix.GetLength();
    char* pEnd = nullptr;
    errno = 0;
    long const iPid = std::strtol(p, &pEnd, 10);
    if (errno != 0 || pEnd == p || *p < '0' || *p > '9' || *pEnd != '_' || iPid <= 0 || iPid > INT_MAX)
        return 0;
    p = pEnd + 1;
    if (*p == '\0')
        return 0;
    for (; *p; ++p)
        if (*p < '0' || *p > '9')
            return 0;
    return iPid;
}

// A writer killed before its commit leaves its new file behind, and nothing
// else would ever remove it: those of the target whose process is gone go.
void RemoveStaleTemporaries(xCTStr<char> const& target, xCTStr<char> const& folder)
{
    xCTString<char> sPrefix("."_xs);
    sPrefix.AddStr(target + folder.GetLength());
    sPrefix.AddStr(".tmp_"_xs);
    xCTString<char> sFolder(folder);
    if (sFolder.IsEmpty())
        sFolder = "./"_xs;
    DIR* const pFolder = opendir(sFolder.Sz());
    if (!pFolder)
        return;
    while (dirent const* const pEntry = readdir(pFolder))
    {
        long const iPid = TemporaryOwner(pEntry->d_name, sPrefix);
        if (iPid == 0 || kill(pid_t(iPid), 0) == 0 || errno != ESRCH)
            continue;
        xCTString<char> sPath(sFolder);
        sPath.AddStr(xCTStr<char>(pEntry->d_name));
        unlink(sPath.Sz());
    }
    closedir(pFolder);
}

void SyncFolder(xCTStr<char> const& path)
{
    xCTString<char> sFolder(FolderOf(path));
    if (sFolder.IsEmpty())
        sFolder = "."_xs;
    int const iFolder = open(sFolder.Sz(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (iFolder < 0)
        return;
    fsync(iFolder);
    close(iFolder);
}
} // namespace

xCAtomicFileWriter::~xCAtomicFileWriter()
{
    Abandon();
}

bool xCAtomicFileWriter::Open(xCTStr<char> const& path)
{
    Abandon();
    m_iError = 0;
    if (path.IsEmpty() || path.EndsWith('/'))
    {
        m_iError = EISDIR;
        return false;
    }
    m_sTarget = ResolveTarget(path);

    struct stat oInfo;
    bool const bExists = stat(m_sTarget.Sz(), &oInfo) == 0;
    if (bExists && (!S_ISREG(oInfo.st_mode) || (oInfo.st_mode & S_IWUSR) == 0))
    {
        m_iError = S_ISDIR(oInfo.st_mode) ? EISDIR : S_ISREG(oInfo.st_mode) ? EACCES : EINVAL;
        return false;
    }

    xCTStr<char> const sFolder = FolderOf(m_sTarget);
    RemoveStaleTemporaries(m_sTarget, sFolder);
    for (unsigned uAttempt = 0; uAttempt < c_uNameAttempts && m_iFile < 0; ++uAttempt)
    {
        m_sTemporary = sFolder;
        m_sTemporary.AddChar('.');
        m_sTemporary.AddStr(m_sTarget + sFolder.GetLength());
        m_sTemporary.AddPrint(".tmp_%ld_%u", long(getpid()), unsigned(s_oTemporaryCount.Increment()));
        // The new file gets the permissions an ordinary creation would give.
        m_iFile = open(m_sTemporary.Sz(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_iFile < 0 && errno != EEXIST)
            break;
    }
    if (m_iFile < 0)
    {
        m_iError = errno;
        return false;
    }
    m_bFailed = bExists && fchmod(m_iFile, oInfo.st_mode & 07777) != 0;
    if (m_bFailed)
        m_iError = errno;
    return true;
}

bool xCAtomicFileWriter::Write(void const* data, unsigned size)
{
    if (m_iFile < 0 || m_bFailed)
        return false;
    char const* pData = static_cast<char const*>(data);
    while (size != 0)
    {
        ssize_t const iWritten = write(m_iFile, pData, size);
        if (iWritten < 0 && errno == EINTR)
            continue;
        if (iWritten <= 0)
        {
            // A short write past the file-size limit or the disk's end says why on the next call.
            m_iError = iWritten < 0 ? errno : ENOSPC;
            m_bFailed = true;
            return false;
        }
        pData += iWritten;
        size -= unsigned(iWritten);
    }
    return true;
}

bool xCAtomicFileWriter::Commit()
{
    if (m_iFile < 0)
        return false;
    bool bOk = !m_bFailed;
    if (bOk && fsync(m_iFile) != 0)
    {
        m_iError = errno;
        bOk = false;
    }
    if (close(m_iFile) != 0 && bOk)
    {
        m_iError = errno;
        bOk = false;
    }
    m_iFile = -1;
    if (bOk && rename(m_sTemporary.Sz(), m_sTarget.Sz()) != 0)
    {
        m_iError = errno;
        bOk = false;
    }
    if (!bOk)
    {
        unlink(m_sTemporary.Sz());
        return false;
    }
    SyncFolder(m_sTarget);
    return true;
}

void xCAtomicFileWriter::Abandon()
{
    if (m_iFile < 0)
        return;
    close(m_iFile);
    m_iFile = -1;
    unlink(m_sTemporary.Sz());
}

bool xCAtomicFileWriter::WriteWholeFile(xCTStr<char> const& path, void const* data, unsigned size)
{
    xCAtomicFileWriter oWriter;
    return oWriter.Open(path) && oWriter.Write(data, size) && oWriter.Commit();
}
