#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# GNU parallel runs the renderer over ssh, on a private sshd on 127.0.0.1 reached through two
# logins as if they were two hosts seeing one folder: an animation's frames in shards and a
# poster's tiles, which must be what a single run draws, byte for byte. Then a shard's
# renderer is killed midway and the run repeated with --skip-existing: it must draw the
# frames that are missing and a damaged one, and leave every other frame's file alone.
#   parallel-ssh.sh RENDERER
set -euo pipefail
source "$(dirname "$0")/farm-lib.sh"
farm_begin parallel-ssh "${1:?usage: parallel-ssh.sh RENDERER}"
for tool in /usr/sbin/sshd ssh ssh-keygen parallel; do
    command -v "$tool" >/dev/null || farm_fail "$tool is missing: scripts/install-deps.sh farm"
done

# --- sshd: its own host key, port, and the one user key it lets in --------------------------

keys=$farm_dir/ssh
mkdir -m 700 "$keys"
ssh-keygen -q -t ed25519 -N '' -C nimbrel-farm-host -f "$keys/host_key"
ssh-keygen -q -t ed25519 -N '' -C nimbrel-farm-user -f "$keys/user_key"
cp "$keys/user_key.pub" "$keys/authorized_keys"
port=""
farm_free_port port
# StrictModes would refuse keys under /tmp, which everyone may write to.
cat >"$keys/sshd_config" <<EOF
Port $port
ListenAddress 127.0.0.1
HostKey $keys/host_key
PidFile $keys/sshd.pid
AuthorizedKeysFile $keys/authorized_keys
StrictModes no
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
PermitRootLogin prohibit-password
EOF
# Run as root, sshd confines its unprivileged half to the empty folder /run/sshd, a path built
# into it, which the system's service makes when it starts: made here only when missing.
if [ "$(id -u)" -eq 0 ] && [ ! -d /run/sshd ]; then
    mkdir -m 0755 /run/sshd
    farm_cleanups+=("rmdir /run/sshd")
fi
farm_daemon sshd "$keys/sshd.log" /usr/sbin/sshd -D -e -f "$keys/sshd_config"

# The ssh that parallel runs: this port and key only, no host key remembered, nothing of the
# user's own configuration.
cat >"$keys/ssh" <<EOF
#!/bin/sh
exec ssh -F /dev/null -p $port -i $keys/user_key -o IdentitiesOnly=yes -o BatchMode=yes \\
    -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR "\$@"
EOF
chmod +x "$keys/ssh"
farm_wait "sshd on 127.0.0.1:$port" 20 "$keys/ssh" 127.0.0.1 true
farm_say "sshd on 127.0.0.1:$port"

# parallel keeps its own files in the test's folder, not in the home folder.
export PARALLEL_HOME=$farm_dir/parallel
mkdir "$PARALLEL_HOME"
user=$(id -un)
# One job at a time on each login; --wd . runs each job in this folder, which the "hosts" share.
farm_parallel() {
    parallel --will-cite --ssh "$keys/ssh" -S "1/127.0.0.1,1/$user@127.0.0.1" --wd . "$@"
}

shared=$farm_dir/shared
mkdir "$shared"
cd "$shared"

# --- an animation's frames in four shards ----------------------------------------------------

farm_draw_singles
farm_parallel "$farm_render" --animate zoom.txt --shard "{}/4" --skip-existing -o frames/ \
    ::: 0 1 2 3
farm_same_frames frames whole
farm_say "frames in 4 shards over ssh: the single run's $(farm_count_frames whole) frames"

# --- a poster's tiles, joined --------------------------------------------------------------

farm_parallel "$farm_render" "${farm_poster[@]}" --tile "{1},{2}/3,2" -o "tile-{2}-{1}.png" \
    ::: 0 1 2 ::: 0 1
"$farm_render" --join -o poster.png tile-*.png
farm_same_poster poster.png whole.png
farm_say "6 tiles over ssh joined: the poster drawn whole, with its recipe"

# --- a shard killed midway, the run repeated ---------------------------------------------------

farm_draw_slow
mkdir pids
# Each job's shell leaves its pid and becomes the renderer.
shards="echo \$\$ >pids/{}; exec $farm_render --animate slow.txt --shard {}/2 --skip-existing"
shards+=" --threads 1 --progress -o slow/"
farm_parallel "$shards" ::: 0 1 >first.log 2>&1 &
runner=$!
farm_wait_file slow/frame-00003.png 60
kill -KILL "$(cat pids/0)" || farm_fail "shard 0 ended before it could be killed"
if wait "$runner"; then
    farm_fail "parallel saw no job fail after shard 0 was killed"
fi
mapfile -t missing < <(farm_frames_missing slow slow-whole)
((${#missing[@]} > 0)) || farm_fail "shard 0 finished before it was killed"
# One of shard 1's frames, all of which it drew.
damaged="frame-00004.png"
farm_damage "slow/$damaged"
farm_stamps slow >before.txt

farm_parallel --results resumed "$shards" ::: 0 1 >second.log 2>&1 ||
    { cat second.log >&2; farm_fail "the repeated run failed"; }
farm_stamps slow >after.txt
farm_check_resumed "the repeated run" "$(printf '%s\n' "${missing[@]}" "$damaged" | sort)" \
    before.txt after.txt resumed/1/*/stderr
farm_same_frames slow slow-whole
total=$(farm_count_frames slow-whole)
farm_say "shard 0 killed with $((total - ${#missing[@]})) of $total frames on disk; the" \
    "repeated run drew the ${#missing[@]} missing and the damaged one, and kept the rest"
