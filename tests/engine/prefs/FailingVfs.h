/*
 * Registers a copy of the default SQLite VFS with its own xOpen. Open places a File header in
 * front of the real file's memory and gives SQLite a method table whose entries forward to the
 * real file. The write entry first checks the shared full flag. The object must outlive the files
 * opened through it, because they use its method table and owner pointer.
 */
#pragma once

// An SQLite file system over the default one whose writes can be made to fail as on a full
// disk. While installed it is the default, so a store opened then uses it.

#include <atomic>
#include <sqlite3.h>

namespace prefs_test {

class FailingVfs {
public:
    FailingVfs() {
        _real = sqlite3_vfs_find(nullptr);
        _vfs = *_real;
        _vfs.zName = "warden-failing";
        // SQLite allocates this many bytes per open file, so the size has to cover the header and
        // the real file behind it.
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.pAppData = this;
        _vfs.xOpen = &Open;
        _vfs.pNext = nullptr;
        sqlite3_vfs_register(&_vfs, 1);
    }
    ~FailingVfs() {
        // The real VFS becomes the default again first; otherwise SQLite would pick a replacement
        // itself when this one is unregistered.
        sqlite3_vfs_register(_real, 1);
        sqlite3_vfs_unregister(&_vfs);
    }
    // SQLite keeps the address of _vfs, and pAppData points back to this object, so a copy would
    // not be the registered one.
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // While true every write and every growth of a file fails with SQLITE_FULL.
    void SetFull(bool full) { _full = full; }
    // Counts over the object's whole life; SetFull does not reset it.
    int FailedWrites() const { return _failedWrites; }

private:
    struct File {
        // Has to stay the first member, since Self casts SQLite's file pointer straight to File.
        sqlite3_file base;
        FailingVfs* owner;
        sqlite3_file* real; // the real file lives right after this struct
    };

    static File* Self(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
    static sqlite3_file* Real(sqlite3_file* file) { return Self(file)->real; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* owner = static_cast<FailingVfs*>(vfs->pAppData);
        File* self = Self(file);
        self->owner = owner;
        self->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
        self->base.pMethods = nullptr;
        const int code = owner->_real->xOpen(owner->_real, name, self->real, flags, outFlags);
        // Depends on the method pointer and not on the result code, because SQLite closes a file
        // whose pMethods is set even when opening failed.
        if (self->real->pMethods != nullptr) {
            owner->_methods = *self->real->pMethods;
            WrapMethods(owner->_methods);
            self->base.pMethods = &owner->_methods;
        }
        return code;
    }

    // The lambdas capture nothing, so they convert to C function pointers and find their state
    // through the file. The table is shared by all files, yet each call goes through the methods
    // of its own real file.
    static void WrapMethods(sqlite3_io_methods& m) {
        m.xClose = [](sqlite3_file* f) {
            return Real(f)->pMethods->xClose(Real(f));
        };
        m.xRead = [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
            return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
        };
        m.xWrite = [](sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
            // Fails before the real file is touched, so its contents stay as they were.
            if (Self(f)->owner->_full) {
                ++Self(f)->owner->_failedWrites;
                return SQLITE_FULL;
            }
            return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            return Real(f)->pMethods->xSync(Real(f), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        m.xLock = [](sqlite3_file* f, int level) {
            return Real(f)->pMethods->xLock(Real(f), level);
        };
        m.xUnlock = [](sqlite3_file* f, int level) {
            return Real(f)->pMethods->xUnlock(Real(f), level);
        };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) {
            return Real(f)->pMethods->xSectorSize(Real(f));
        };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) {
            Real(f)->pMethods->xShmBarrier(Real(f));
        };
        m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
        };
        // No memory-mapped reads, so every access goes through the calls above.
        m.xFetch = nullptr;
        m.xUnfetch = nullptr;
        // SQLite looks for xFetch and xUnfetch only from version 3 on; version 2 ends with the
        // shared-memory calls.
        m.iVersion = 2;
    }

    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs _vfs{};
    sqlite3_io_methods _methods{};
    std::atomic<bool> _full{false};
    std::atomic<int> _failedWrites{0};
};

} // namespace prefs_test
