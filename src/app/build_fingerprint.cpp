/*
 * Joins two build-time macros with a hash of the asset folders that this launch's options resolve
 * to.
 */
#include "app/build_fingerprint.hpp"

#include "app/asset_search.hpp"
#include "replay/play_assets_hash.hpp"

namespace qw::app {

replay::BuildFingerprint ThisBuild(const Options& o) {
    const AssetFolders assets = FindAssets(AssetPlacesOf(o.assets));
    return {QW_VERSION, replay::HashPlayAssets(assets.root, assets.fallback), QW_PLAY_CODE_HASH};
}

}  // namespace qw::app
