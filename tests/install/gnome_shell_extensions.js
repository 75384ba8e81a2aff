// SPDX-License-Identifier: GPL-3.0-or-later
// The GNOME Shell extension's two variants as the shells read them, without a shell: GNOME
// 45 and later cannot run on this system, so the ES-module variant is only parsed, by the
// engine the shell runs it with (gjs's). Its dynamic import parses the whole module before it
// resolves the imports; the shell's own resource:/// modules (and its typelibs) are not here,
// so an import that cannot be resolved is the sign that the parse got through, and any other
// error fails. The legacy variant is a script: compiled as a function body, then run with a
// stand-in for its imports to find its init() and the object with enable() and disable() it
// makes. Each metadata.json names its uuid, lists the major versions it runs on, and the two
// lists neither overlap nor leave a version out between them.
//
//   gjs -m tests/install/gnome_shell_extensions.js SOURCE_DIR/data/gnome-shell

import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import System from 'system';

const [dataDir] = ARGV;
let failures = 0;
const fail = what => {
    printerr(`FAIL: ${what}`);
    failures++;
};

function readText(path) {
    const [ok, bytes] = GLib.file_get_contents(path);
    if (!ok)
        throw new Error(`cannot read ${path}`);
    return new TextDecoder().decode(bytes);
}

function metadataOf(variant) {
    const path = `${dataDir}/${variant}/metadata.json`;
    const metadata = JSON.parse(readText(path));
    for (const key of ['uuid', 'name', 'description'])
        if (typeof metadata[key] !== 'string' || metadata[key] === '')
            fail(`${path}: no ${key}`);
    if (!/^[A-Za-z0-9._-]+@[A-Za-z0-9.-]+$/.test(metadata.uuid ?? ''))
        fail(`${path}: '${metadata.uuid}' is no uuid of the form name@domain`);
    const versions = metadata['shell-version'];
    if (!Array.isArray(versions) || versions.length === 0 || !versions.every(v => /^[0-9]+$/.test(v)))
        fail(`${path}: shell-version is not a list of major versions`);
    return {uuid: metadata.uuid, versions: (versions ?? []).map(Number)};
}

async function parsesAsModule(path) {
    try {
        await import(Gio.File.new_for_path(path).get_uri());
        return true;
    } catch (e) {
        if (/^Unable to load file from: (resource:\/\/\/|gi:\/\/)/.test(e.message) ||
            /^Requiring [A-Za-z]+, version .*: Typelib file for namespace/.test(e.message))
            return true;
        fail(`${path} does not parse as an ES module: ${e.name}: ${e.message} (line ${e.lineNumber})`);
        return false;
    }
}

function legacyEntry(path) {
    const stand = {gi: {Gio: {}, GLib: {}, Shell: {}, Meta: {}}, ui: {main: {}}, misc: {}};
    try {
        const init = new Function('imports', 'global', `${readText(path)}\nreturn init;`)(stand, {});
        const extension = init({});
        if (typeof extension?.enable !== 'function' || typeof extension?.disable !== 'function')
            fail(`${path}: init() makes no object with enable() and disable()`);
    } catch (e) {
        fail(`${path} does not load as a legacy script: ${e.name}: ${e.message} (line ${e.lineNumber})`);
    }
}

const legacy = metadataOf('legacy');
const esm = metadataOf('esm');
legacyEntry(`${dataDir}/legacy/extension.js`);
await parsesAsModule(`${dataDir}/esm/extension.js`);

if (legacy.uuid === esm.uuid)
    fail(`both variants have the uuid ${legacy.uuid}: one folder cannot hold both`);
if (Math.max(...legacy.versions) > 44 || Math.min(...legacy.versions) > 42)
    fail(`the legacy variant lists ${legacy.versions}, not 42 to 44`);
if (Math.min(...esm.versions) !== 45)
    fail(`the ES-module variant lists ${esm.versions}, not from 45`);
const all = [...legacy.versions, ...esm.versions].sort((a, b) => a - b);
for (let i = 1; i < all.length; i++) {
    if (all[i] === all[i - 1])
        fail(`GNOME ${all[i]} is listed by both variants`);
    else if (all[i] !== all[i - 1] + 1)
        fail(`no variant lists GNOME ${all[i - 1] + 1}`);
}

print(`gnome_shell_extensions: ${legacy.uuid} for GNOME ${legacy.versions.join(', ')}; ` +
      `${esm.uuid} for GNOME ${esm.versions.join(', ')}; ${failures} failure(s)`);
System.exit(failures === 0 ? 0 : 1);
