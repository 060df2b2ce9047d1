// The one writer of both systems: the new bytes of a file go to a new file beside it that is put
// in its place, or into the file itself, its old bytes put back on failure; new files are made
// exclusively. Each step stands behind its fault point (file_io_faults.h), in this order on every
// system; what differs between the systems is one call or a few behind each primitive of
// file_rewrite.h (file_io_*.cpp).

#include "support/file_rewrite.h"

#include <optional>

#include "support/file_error.h"
#include "support/file_io.h"
#include "support/path.h"
#include "support/write_undo_native.h"

namespace {

/// Writes `bytes` into `file` from its start, as far as an injected fault lets it.
bool WriteAll(NativeFile file, const std::string& bytes, const std::string& path) {
    const std::size_t allowed = StartDataStep(bytes.size(), path);
    return WriteAt(file, bytes.data(), allowed) && (allowed == bytes.size() || !DataFaultStrikes());
}

/// Whether what is at the file's place (`now`) is the file as it was read.
bool StillAsRead(const FileAsRead& file, const FilePlace& now) {
    if (!now.exists || !file.exists) {
        return now.exists == file.exists;
    }
    return now.regular && now.status == file.status;
}

/// Makes a new file with `make`, which names it `path`, and hands it to `removeOnSignal` before
/// a signal can strike, so that no signal leaves a file behind that is not complete yet.
template <typename Make>
NativeFile MakeRemovedOnSignal(Make make, const std::string& path,
                               std::optional<CRemoveOnSignal>& removeOnSignal) {
    const CSignalsHeldBack heldBack;
    const NativeFile made = make();
    if (IsOpenNativeFile(made)) {
        removeOnSignal.emplace(path);
    }
    return made;
}

/// Closes and removes the new file `path`, open as `file` unless closed already, which a write
/// gives up; `cause` stays the last system error, for the message.
void RemoveGivenUp(CScopedFile& file, const std::string& path, int cause) {
    if (file.Valid()) {
        file.Close();
    }
    RemoveMadeFile(path);
    SetLastSystemError(cause);
}

/// Rewrites the file in place, for a file whose owner, links or attributes a new file could not
/// keep. Its old bytes, which the rewrite read, go back in should the write fail part-way or a
/// signal end the process meanwhile.
RewriteStep RewriteInPlace(const FileAsRead& file, const std::string& bytes, std::string& error) {
    const std::string& target = file.target;
    if (FaultStrikes(WriteFaultStep::kCreate, target)) {
        return Failed(target, error);
    }
    CScopedFile handle(OpenInPlace(target));
    if (!handle.Valid()) {
        return IsAnotherFileThere(LastSystemError()) ? RewriteStep::kChanged
                                                     : Failed(target, error);
    }
    if (FaultStrikes(WriteFaultStep::kCheck, target)) {
        return Failed(target, error);
    }
    FilePlace opened;
    if (!LookAtOpenFile(handle.Get(), target, opened) || !StillAsRead(file, opened)) {
        return RewriteStep::kChanged;
    }
    {
        // Declared first, so that it ends last: once the new bytes are all in, no signal may
        // strike between the end of their undo and what their taking the place lets go.
        std::optional<CSignalsHeldBack> tookItsPlace;
        const CRestoreOnSignal restore(handle.Get(), file.bytes);
        const bool written =
            WriteAll(handle.Get(), bytes, target) &&
            !FaultStrikes(WriteFaultStep::kResize, target) && CutTo(handle.Get(), bytes.size()) &&
            !FaultStrikes(WriteFaultStep::kSync, target) && SyncFile(handle.Get()) &&
            !FaultStrikes(WriteFaultStep::kClose, target);
        if (!written) {
            const int cause = LastSystemError();
            if (PutBytesBack(handle.Get(), file.bytes.data(), file.bytes.size())) {
                SyncFile(handle.Get());
            }
            SetLastSystemError(cause);
            return Failed(target, error);
        }
        tookItsPlace.emplace();
        FileTookItsPlace();
    }
    // The bytes are on the disk: a signal from here on has nothing to put back.
    if (!handle.Close()) {
        return Failed(target, error);
    }
    WriteGotThrough();
    return RewriteStep::kDone;
}

/// Writes `bytes` to a new file beside the one that was read and puts it in that one's place;
/// `old` is what is in that place now, as the rewrite checked it.
RewriteStep ReplaceByNewFile(const FileAsRead& file, const FilePlace& old, const std::string& bytes,
                             std::string& error) {
    const std::string& target = file.target;
    if (FaultStrikes(WriteFaultStep::kCreate, target)) {
        return Failed(target, error);
    }
    std::string temporary;
    std::optional<CRemoveOnSignal> removeOnSignal;
    CScopedFile handle(MakeRemovedOnSignal([&] { return MakeTemporary(target, temporary); },
                                           temporary, removeOnSignal));
    if (!handle.Valid()) {
        return Failed(target, error);
    }
    const auto removeTemporary = [&](int cause) {
        RemoveGivenUp(handle, temporary, cause);
        removeOnSignal.reset();
    };
    // A new file that cannot be given the old one's owner or attributes would take them away:
    // the old file is rewritten in place instead.
    if (old.exists && !KeepOwnerAndAttributes(target, old, handle.Get())) {
        removeTemporary(0);
        return RewriteInPlace(file, bytes, error);
    }
    const bool written = !FaultStrikes(WriteFaultStep::kPermissions, target) &&
                         GivePermissions(target, old, handle.Get()) &&
                         WriteAll(handle.Get(), bytes, target) &&
                         !FaultStrikes(WriteFaultStep::kSync, target) && SyncFile(handle.Get()) &&
                         handle.Close() && !FaultStrikes(WriteFaultStep::kClose, target);
    if (!written || FaultStrikes(WriteFaultStep::kCheck, target)) {
        removeTemporary(LastSystemError());
        return Failed(target, error);
    }
    // Just before the new file takes its place: the file there must still be the one read.
    FilePlace now;
    const bool known = LookAtPlace(target, now);
    if (!known || !StillAsRead(file, now)) {
        removeTemporary(LastSystemError());
        return known ? RewriteStep::kChanged : Failed(target, error);
    }
    bool placed = false;
    if (!FaultStrikes(WriteFaultStep::kRename, target)) {
        // No signal between the rename and what the new file's taking its place lets go.
        const CSignalsHeldBack heldBack;
        placed = PutInPlace(temporary, file);
        if (placed) {
            // The name is free again: a signal from here on must not remove what may take it.
            removeOnSignal.reset();
            FileTookItsPlace();
        }
    }
    if (!placed) {
        const int cause = LastSystemError();
        removeTemporary(cause);
        return PlaceWasTaken(file, cause) ? RewriteStep::kChanged : Failed(target, error);
    }
    WriteGotThrough();
    return RewriteStep::kDone;
}

}  // namespace

RewriteStep ReplaceIfUnchanged(const FileAsRead& file, const std::string& bytes,
                               std::string& error) {
    const std::string& target = file.target;
    FilePlace now;
    if (!LookAtPlace(target, now)) {
        return Failed(target, error);
    }
    if (!StillAsRead(file, now)) {
        return RewriteStep::kChanged;
    }
    // The rename would replace a file that its owner made read-only; refuse as writing it in
    // place would.
    if (now.exists && !MayWrite(target)) {
        return Failed(target, error);
    }
    // A new file would leave the other links with the old bytes.
    if (now.exists && now.status.links > 1) {
        return RewriteInPlace(file, bytes, error);
    }
    return ReplaceByNewFile(file, now, bytes, error);
}

bool CreateNewFile(const std::string& path, const std::string& bytes, NewFileFlush flush,
                   std::string& error) {
    if (!IsWholeSystemPath(path)) {
        SetLastSystemError(InvalidNameError());
        return Fail(path, error);
    }
    if (FaultStrikes(WriteFaultStep::kCreate, path)) {
        return Fail(path, error);
    }
    std::optional<CRemoveOnSignal> removeOnSignal;
    CScopedFile handle(
        MakeRemovedOnSignal([&] { return MakeNewFile(path); }, path, removeOnSignal));
    if (!handle.Valid()) {
        return Fail(path, error);
    }
    const bool flushLater = flush == NewFileFlush::kLater && !FlushesEachNewFile();
    const bool written =
        WriteAll(handle.Get(), bytes, path) &&
        (flushLater || (!FaultStrikes(WriteFaultStep::kSync, path) && SyncFile(handle.Get()))) &&
        handle.Close() && !FaultStrikes(WriteFaultStep::kClose, path);
    if (!written) {
        RemoveGivenUp(handle, path, LastSystemError());
        return Fail(path, error);
    }
    removeOnSignal->Complete();
    WriteGotThrough();
    return true;
}

bool FlushFolder(const std::string& folder, std::string& error) {
    if (FaultStrikes(WriteFaultStep::kSync, folder) || !SyncFolder(folder)) {
        return Fail(folder, error);
    }
    WriteGotThrough();
    return true;
}
